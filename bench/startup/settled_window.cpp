// A program's first window as its user sees it, timed from outside: an X client that starts the
// program, watches for its first window to be mapped, and reads that window's pixels again and again
// until they have not changed for 30 ms. Two programs are run in turn (A B A B ...), so that a machine
// whose speed drifts moves both alike; each pair gives one ratio A / B.
//
//   settled_window RUNS A ARGS... --vs B ARGS...
//
// Every time is counted from just before the program is started:
//   map      its first top-level window is mapped;
//   first    the first reading of that window that is not one colour all over (a window not yet painted
//            shows its background, or the root's, in one colour);
//   settled  the first reading that showed the window as it then stayed for 30 ms.
// The program's peak resident memory is read then, and it is killed; the page faults it made until then
// come from its resource usage. Prints one line of medians:
//   a_settled_ms= b_settled_ms= ratio= ratio_min= ratio_max= a_first_ms= b_first_ms= first_ratio=
//   first_ratio_min= first_ratio_max= a_map_ms= b_map_ms= a_faults= b_faults= a_changes= b_changes=
//   a_peak_kb= b_peak_kb= runs=
// where changes is how many different pictures the window showed before it settled. Ten unmeasured
// pairs come first, so that both programs are in the page cache. DISPLAY names the X server (Xvfb,
// without a window manager: the program's windows are the root's children).
//
// With SETTLED_WINDOW_PICTURES=PREFIX set, each different picture of the last run of each program is
// written as PREFIX-a-N-MS.ppm (and -b-), to see what the window showed on its way.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kSettledAfter = std::chrono::milliseconds(30);
constexpr auto kPollInterval = std::chrono::microseconds(200);
constexpr auto kLongestRun = std::chrono::seconds(20);

struct Run {
  double mapMs = 0, firstMs = 0, settledMs = 0;
  long faults = 0;
  long peakKb = 0;
  int changes = 0;
};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "settled_window: %s\n", what);
  std::exit(2);
}

double MsSince(Clock::time_point start, Clock::time_point then) {
  return std::chrono::duration<double, std::milli>(then - start).count();
}

class Display {
 public:
  // The server may still be starting: it is asked again for up to five seconds.
  Display() {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    for (connection_ = xcb_connect(nullptr, nullptr); xcb_connection_has_error(connection_);
         connection_ = xcb_connect(nullptr, nullptr)) {
      xcb_disconnect(connection_);
      if (Clock::now() > deadline) Fail("cannot reach the X server named by DISPLAY");
      timespec pause{0, 20'000'000};
      ::nanosleep(&pause, nullptr);
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
  }
  ~Display() { xcb_disconnect(connection_); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // The next event, waiting until the deadline; none when it passes.
  std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> NextEvent(Clock::time_point deadline) {
    for (;;) {
      if (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) return {event, &std::free};
      if (xcb_connection_has_error(connection_)) Fail("the X server closed the connection");
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return {nullptr, &std::free};
      pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
      ::poll(&descriptor, 1, static_cast<int>(std::min<long long>(left, 100)));
    }
  }

  // The window's pixels now, or nothing once it is gone or not viewable.
  std::vector<std::uint8_t> Pixels(xcb_window_t window, std::uint16_t width, std::uint16_t height) {
    const xcb_get_image_cookie_t cookie =
        xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, width, height, ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
    if (!reply) return {};
    const std::uint8_t* data = xcb_get_image_data(reply);
    std::vector<std::uint8_t> pixels(data, data + xcb_get_image_data_length(reply));
    std::free(reply);
    return pixels;
  }

  bool Size(xcb_window_t window, std::uint16_t& width, std::uint16_t& height) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
    if (!geometry) return false;
    width = geometry->width;
    height = geometry->height;
    std::free(geometry);
    return true;
  }

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

// Whether the picture is one colour all over (32 bits a pixel, as the X server gives a 24-bit screen).
bool OneColour(const std::vector<std::uint8_t>& pixels) {
  if (pixels.size() < 4) return true;
  for (std::size_t i = 4; i + 3 < pixels.size(); i += 4) {
    if (std::memcmp(&pixels[i], &pixels[0], 3) != 0) return false;
  }
  return true;
}

// Writes a picture (32 bits a pixel, blue first) as a binary PPM file.
void WritePicture(const std::string& name, const std::vector<std::uint8_t>& pixels, int width, int height) {
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (!file) return;
  std::fprintf(file, "P6\n%d %d\n255\n", width, height);
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const std::uint8_t rgb[3] = {pixels[i + 2], pixels[i + 1], pixels[i]};
    std::fwrite(rgb, 1, 3, file);
  }
  std::fclose(file);
}

pid_t Start(const std::vector<char*>& argv) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed) Fail("cannot start a program");
  return child;
}

// The program's peak resident memory so far (VmHWM), in kB.
long PeakKb(pid_t child) {
  std::ifstream status("/proc/" + std::to_string(child) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// Kills the program, reaps it, and waits for its window to go, so the next run starts on a bare screen.
long Stop(Display& display, pid_t child, xcb_window_t window) {
  ::kill(child, SIGKILL);
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, 0, &usage) < 0) {
  }
  const auto deadline = Clock::now() + std::chrono::seconds(5);
  while (window) {
    const auto event = display.NextEvent(deadline);
    if (!event) Fail("a program's window did not go when it ended");
    if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
        reinterpret_cast<xcb_destroy_notify_event_t*>(event.get())->window == window)
      break;
  }
  return usage.ru_minflt + usage.ru_majflt;
}

Run TimedRun(Display& display, const std::vector<char*>& argv, const std::string& pictures = {}) {
  Run run;
  const auto start = Clock::now();
  const pid_t child = Start(argv);
  const auto deadline = start + kLongestRun;
  xcb_window_t window = 0;
  while (!window) {
    const auto event = display.NextEvent(deadline);
    if (!event) Fail("a program mapped no window in time");
    if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY)
      window = reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window;
  }
  run.mapMs = MsSince(start, Clock::now());
  std::uint16_t width = 0, height = 0;
  if (!display.Size(window, width, height)) Fail("a program's window went as soon as it was mapped");
  std::vector<std::uint8_t> last;
  auto changed = Clock::now();
  bool painted = false;
  for (;;) {
    std::vector<std::uint8_t> pixels = display.Pixels(window, width, height);
    const auto now = Clock::now();
    if (pixels.empty()) Fail("a program's window went before it settled");
    if (pixels != last) {
      last = std::move(pixels);
      changed = now;
      ++run.changes;
      if (!pictures.empty())
        WritePicture(pictures + "-" + std::to_string(run.changes) + "-" + std::to_string(MsSince(start, now)) + ".ppm",
                     last, width, height);
      if (!painted && !OneColour(last)) {
        painted = true;
        run.firstMs = MsSince(start, now);
      }
    } else if (painted && now - changed >= kSettledAfter) {
      break;
    }
    if (now > deadline) Fail("a program's window did not settle in time");
    timespec pause{0, std::chrono::nanoseconds(kPollInterval).count()};
    ::nanosleep(&pause, nullptr);
  }
  run.settledMs = MsSince(start, changed);
  run.peakKb = PeakKb(child);
  run.faults = Stop(display, child, window);
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

template <typename Field>
double Median(const std::vector<Run>& runs, Field field) {
  std::vector<double> values;
  for (const Run& run : runs) values.push_back(static_cast<double>(field(run)));
  return Median(std::move(values));
}

std::vector<char*> Parse(char** argv, int argc, int& at) {
  std::vector<char*> command;
  for (; at < argc && std::string_view(argv[at]) != "--vs"; ++at) command.push_back(argv[at]);
  command.push_back(nullptr);
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: settled_window RUNS A ARGS... --vs B ARGS...\n");
    return 1;
  }
  const int runs = std::atoi(argv[1]);
  int at = 2;
  const std::vector<char*> a = Parse(argv, argc, at);
  ++at;  // "--vs"
  const std::vector<char*> b = Parse(argv, argc, at);
  if (runs < 1 || a.size() < 2 || b.size() < 2) Fail("RUNS and two commands are needed");
  Display display;
  for (int i = 0; i < 10; ++i) {
    TimedRun(display, a);
    TimedRun(display, b);
  }
  std::vector<Run> as, bs;
  std::vector<double> ratios, firstRatios;
  for (int i = 0; i < runs; ++i) {
    as.push_back(TimedRun(display, a));
    bs.push_back(TimedRun(display, b));
    ratios.push_back(as.back().settledMs / bs.back().settledMs);
    firstRatios.push_back(as.back().firstMs / bs.back().firstMs);
  }
  if (const char* prefix = std::getenv("SETTLED_WINDOW_PICTURES")) {
    TimedRun(display, a, std::string(prefix) + "-a");
    TimedRun(display, b, std::string(prefix) + "-b");
  }
  std::sort(ratios.begin(), ratios.end());
  std::sort(firstRatios.begin(), firstRatios.end());
  std::printf("a_settled_ms=%.3f b_settled_ms=%.3f ratio=%.3f ratio_min=%.3f ratio_max=%.3f",
              Median(as, [](const Run& r) { return r.settledMs; }),
              Median(bs, [](const Run& r) { return r.settledMs; }), Median(ratios), ratios.front(), ratios.back());
  std::printf(" a_first_ms=%.3f b_first_ms=%.3f first_ratio=%.3f first_ratio_min=%.3f first_ratio_max=%.3f",
              Median(as, [](const Run& r) { return r.firstMs; }), Median(bs, [](const Run& r) { return r.firstMs; }),
              Median(firstRatios), firstRatios.front(), firstRatios.back());
  std::printf(" a_map_ms=%.3f b_map_ms=%.3f a_faults=%.0f b_faults=%.0f a_changes=%.0f b_changes=%.0f",
              Median(as, [](const Run& r) { return r.mapMs; }), Median(bs, [](const Run& r) { return r.mapMs; }),
              Median(as, [](const Run& r) { return r.faults; }), Median(bs, [](const Run& r) { return r.faults; }),
              Median(as, [](const Run& r) { return r.changes; }), Median(bs, [](const Run& r) { return r.changes; }));
  std::printf(" a_peak_kb=%.0f b_peak_kb=%.0f runs=%d\n", Median(as, [](const Run& r) { return r.peakKb; }),
              Median(bs, [](const Run& r) { return r.peakKb; }), runs);
  return 0;
}
