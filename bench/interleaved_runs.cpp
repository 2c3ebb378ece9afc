// Two commands timed as whole processes, in turn (A B A B ...), so that a machine whose speed drifts
// during the run moves both alike; each pair gives one ratio A / B, and the median of those ratios is the
// figure. Each command's standard output and error go to /dev/null; its standard input is /dev/null or
// the file given. Each must exit 0, or with the status given (a command timed for its refusal).
//
//   interleaved_runs RUNS [--stdin FILE] [--status N] A ARGS... --vs [--stdin FILE] [--status N] B ARGS...
//
// Prints one line of medians and spreads:
//   a_ms=<median> b_ms=<median> ratio=<median A/B> ratio_min=<...> ratio_max=<...> runs=<RUNS>
// Ten unmeasured pairs come first, so that both programs are in the page cache.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Command {
  std::vector<char*> argv;  // null-terminated
  const char* input = "/dev/null";
  int status = 0;  // the exit status it must end with
};

// One whole run of the command, in seconds from just before the spawn to just after it is reaped.
double TimedRun(const Command& command) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, command.input, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  if (posix_spawn(&child, command.argv[0], &files, nullptr, command.argv.data(), environ) != 0) {
    std::fprintf(stderr, "interleaved_runs: cannot start %s\n", command.argv[0]);
    std::exit(2);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&files);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != command.status) {
    std::fprintf(stderr, "interleaved_runs: %s did not succeed (status %d)\n", command.argv[0], status);
    std::exit(2);
  }
  return std::chrono::duration<double>(end - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The words from at up to "--vs" (or the end) as a command.
Command Parse(char** argv, int argc, int& at) {
  Command command;
  while (at + 1 < argc && (std::string_view(argv[at]) == "--stdin" || std::string_view(argv[at]) == "--status")) {
    if (std::string_view(argv[at]) == "--stdin") {
      command.input = argv[at + 1];
    } else {
      command.status = std::atoi(argv[at + 1]);
    }
    at += 2;
  }
  for (; at < argc && std::string_view(argv[at]) != "--vs"; ++at) command.argv.push_back(argv[at]);
  command.argv.push_back(nullptr);
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr,
                 "usage: interleaved_runs RUNS [--stdin FILE] [--status N] A ARGS... --vs [--stdin FILE] [--status N] "
                 "B ARGS...\n");
    return 1;
  }
  const int runs = std::atoi(argv[1]);
  int at = 2;
  const Command a = Parse(argv, argc, at);
  ++at;  // "--vs"
  const Command b = Parse(argv, argc, at);
  if (runs < 1 || a.argv.size() < 2 || b.argv.size() < 2) {
    std::fprintf(stderr, "interleaved_runs: RUNS and two commands are needed\n");
    return 1;
  }
  for (int i = 0; i < 10; ++i) {
    TimedRun(a);
    TimedRun(b);
  }
  std::vector<double> as, bs, ratios;
  for (int i = 0; i < runs; ++i) {
    as.push_back(TimedRun(a));
    bs.push_back(TimedRun(b));
    ratios.push_back(as.back() / bs.back());
  }
  std::printf("a_ms=%.3f b_ms=%.3f ratio=%.3f ratio_min=%.3f ratio_max=%.3f runs=%d\n", Median(as) * 1000,
              Median(bs) * 1000, Median(ratios), *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()), runs);
  return 0;
}
