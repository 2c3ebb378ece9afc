/*
 * Starts programs with posix_spawn, either run to their end with their output collected or kept
 * beside the test. Both ways prepare file actions for the standard descriptors and hand them to
 * Spawn, which builds the arguments and environment. An ended child can be reaped only once, so
 * Running and Wait set pid_ to -1 when they have done it, and the methods of BackgroundProcess
 * test for that before they wait or signal.
 */
#include "tests/support/process.h"

#include <elf.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

extern char** environ;

namespace kuc::test {
namespace {

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    // The child keeps only the copies dup2 makes, which do not carry this flag. Were it to inherit
    // the write end of its own input pipe, it would never see that input end.
    if (::pipe2(fds, O_CLOEXEC) == 0) {
      read = fds[0];
      write = fds[1];
    }
  }
  ~Pipe() {
    if (read >= 0) ::close(read);
    if (write >= 0) ::close(write);
  }
  void CloseRead() {
    ::close(read);
    // -1 marks this end as closed: the destructor skips it and poll ignores it.
    read = -1;
  }
  void CloseWrite() {
    ::close(write);
    write = -1;
  }
};

std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    // The name stops at the first '=', so "A=b=c" is matched as "A". A changed variable's old
    // entry is left out whole, and the new one is added below without a duplicate.
    const std::string name = text.substr(0, text.find('='));
    if (!changes.contains(name)) result.push_back(text);
  }
  for (const auto& [name, value] : changes) result.push_back(name + "=" + value);
  return result;
}

#ifdef KUC_TEST_EMULATOR
#if defined(__aarch64__)
constexpr std::uint16_t kBuiltFor = EM_AARCH64;
#else
#error "a build whose tests run under an emulator names its processor here"
#endif

// Whether the file is an ELF program for the processor this build is for (its header's machine).
bool BuiltForThisBuildsProcessor(const std::string& program) {
  std::ifstream file(program, std::ios::binary);
  std::array<unsigned char, EI_NIDENT + 4> header{};
  if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
  const bool elf = header[EI_MAG0] == ELFMAG0 && header[EI_MAG1] == ELFMAG1 && header[EI_MAG2] == ELFMAG2 &&
                   header[EI_MAG3] == ELFMAG3 && header[EI_DATA] == ELFDATA2LSB;
  // The machine field follows the two-byte file type and has its low byte first: the bytes B7 00
  // give 0x00B7, or 183, which is EM_AARCH64.
  return elf && (header[EI_NIDENT + 2] | (header[EI_NIDENT + 3] << 8)) == kBuiltFor;
}
#endif

// Starts program with arguments in the test's environment with the given variables changed, the file
// actions set up by the caller; the process id, or the error number of a failed start.
struct Spawned {
  pid_t pid = -1;
  int error = 0;
};
Spawned Spawn(const std::string& program, const std::vector<std::string>& arguments,
              const std::map<std::string, std::string>& environment, const posix_spawn_file_actions_t& actions) {
  std::vector<std::string> argvText = {program};
  argvText.insert(argvText.end(), arguments.begin(), arguments.end());
  auto spawn = posix_spawn;
#ifdef KUC_TEST_EMULATOR
  // A program of this build (for another processor than the machine's) runs under that processor's
  // emulator, found on the PATH.
  if (BuiltForThisBuildsProcessor(program)) {
    argvText.insert(argvText.begin(), KUC_TEST_EMULATOR);
    spawn = posix_spawnp;
  }
#endif
  std::vector<char*> argv;
  // These pointers reach into the strings of argvText, which must not change from here until the
  // program has been started.
  for (std::string& arg : argvText) argv.push_back(arg.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = Environment(environment);
  std::vector<char*> envp;
  for (std::string& entry : envText) envp.push_back(entry.data());
  envp.push_back(nullptr);

  Spawned spawned;
  spawned.error = spawn(&spawned.pid, argvText.front().c_str(), &actions, nullptr, argv.data(), envp.data());
  if (spawned.error != 0) spawned.pid = -1;
  return spawned;
}

// An exit status lies between 0 and 255, so the -1 for a program ended by a signal cannot be
// mistaken for one.
int ExitStatus(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input, const std::map<std::string, std::string>& environment) {
  Pipe in, out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read, 0);
  posix_spawn_file_actions_adddup2(&actions, out.write, 1);
  posix_spawn_file_actions_adddup2(&actions, err.write, 2);
  const Spawned spawned = Spawn(program, arguments, environment, actions);
  posix_spawn_file_actions_destroy(&actions);
  ProcessResult result;
  if (spawned.error != 0) {
    result.err = std::string("cannot start ") + program + ": " + std::strerror(spawned.error);
    return result;
  }
  in.CloseRead();
  // As long as the test itself held a write end open, reading out or err would never come to an
  // end.
  out.CloseWrite();
  err.CloseWrite();

  std::size_t written = 0;
  if (input.empty()) in.CloseWrite();
  std::array<char, 65536> buffer{};
  // Reading one output to its end first would leave the program blocked once it had filled the
  // other's pipe, so both are polled until each has closed.
  while (out.read >= 0 || err.read >= 0) {
    std::array<pollfd, 3> fds = {pollfd{out.read, POLLIN, 0}, pollfd{err.read, POLLIN, 0},
                                 pollfd{in.write, POLLOUT, 0}};
    if (::poll(fds.data(), fds.size(), -1) < 0) break;
    for (int i = 0; i < 2; ++i) {
      // A hang-up also sets revents; the read then returns what is left in the pipe, or 0 at its
      // end.
      if (fds[i].revents == 0) continue;
      const ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
      if (got <= 0) {
        (i == 0 ? out : err).CloseRead();
      } else {
        (i == 0 ? result.out : result.err).append(buffer.data(), static_cast<std::size_t>(got));
      }
    }
    if (in.write >= 0 && fds[2].revents != 0) {
      const ssize_t put = ::write(in.write, input.data() + written, input.size() - written);
      if (put > 0) written += static_cast<std::size_t>(put);
      if (put <= 0 || written == input.size()) in.CloseWrite();
    }
  }
  int status = 0;
  ::waitpid(spawned.pid, &status, 0);
  result.status = ExitStatus(status);
  return result;
}

BackgroundProcess::BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::map<std::string, std::string>& environment,
                                     const std::filesystem::path& output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (output.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // File actions run in the order they were added, so descriptor 1 is already the log when it is
    // copied to 2.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  pid_ = Spawn(program, arguments, environment, actions).pid;
  posix_spawn_file_actions_destroy(&actions);
}

// Reaps the program if it has ended, which uses up its exit status: Wait called after a false
// result returns -1.
bool BackgroundProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

int BackgroundProcess::Wait() {
  if (pid_ <= 0) return -1;
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // The system may now give this number to another process, so the destructor must not signal it.
  pid_ = -1;
  return ExitStatus(status);
}

BackgroundProcess::~BackgroundProcess() {
  if (!Running()) return;
  ::kill(pid_, SIGTERM);
  // 400 checks, 5 ms apart, make up the two seconds allowed after SIGTERM.
  for (int i = 0; i < 400; ++i) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace kuc::test
