/*
 * Gives each test an X display of its own and drives programs on it through command-line tools.
 * SetUp settles display_, which Environment hands to the programs that Run and StartWindowManager
 * start, so nothing else here works before it. The mouse helpers build on one another: Place turns
 * a window's id into screen coordinates, Click acts on them, and VisibleWindows tells whether a
 * list has opened or closed. What happens in the other processes is awaited by polling with
 * WaitFor.
 */
#include "tests/support/x_session.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kuc::test {

namespace fs = std::filesystem;

void XSessionTest::SetUp() {
  // The process id spreads tests that run at once over the first numbers 91 to 140: process 1234
  // starts at 125 and tries up to 224.
  const int first = 91 + static_cast<int>(::getpid() % 50);
  for (int number = first; number < first + 100 && display_.empty(); ++number) {
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    if (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) || fs::exists(lock)) continue;
    auto server = std::make_unique<BackgroundProcess>(
        "/usr/bin/Xvfb",
        std::vector<std::string>{":" + std::to_string(number), "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server->Started()) << "is Xvfb (package xvfb) installed?";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
    // A socket alone does not prove that the display is ours, as another server may have taken the
    // number since the check above. The lock file must name our server's process. A server that
    // has ended also stops the wait, so that the next number is tried without sitting out the
    // deadline.
    const bool ours = WaitFor([&] {
      if (!server->Running()) return true;  // another server took the display first
      std::ifstream holder(lock);
      pid_t pid = 0;
      return fs::exists(socket) && (holder >> pid) && pid == server->Pid();
    });
    // The wait also returns true for a server that has ended, hence the second look. A server that
    // is not kept here is destroyed at the end of the round.
    if (ours && server->Running()) {
      display_ = ":" + std::to_string(number);
      server_ = std::move(server);
    }
  }
  ASSERT_FALSE(display_.empty()) << "no display could be started";
}

std::map<std::string, std::string> XSessionTest::Environment() const {
  std::map<std::string, std::string> environment = {{"DISPLAY", display_}, {"QT_QPA_PLATFORM", "xcb"}};
  if (!userFiles_.empty()) {
    environment["KUC_PREFIX"] = (userFiles_ / "prefix").string();
    environment["XDG_DATA_HOME"] = (userFiles_ / "xdg-data").string();
    environment["XDG_CONFIG_HOME"] = (userFiles_ / "xdg-config").string();
  }
  return environment;
}

void XSessionTest::KeepUserFilesIn(const std::filesystem::path& root) {
  userFiles_ = root;
  fs::create_directories(root / "xdg-data");
  fs::create_directories(root / "xdg-config");
}

std::optional<std::string> XSessionTest::WindowNamed(const std::string& title) const {
  std::string id;
  WaitFor([&] {
    const ProcessResult found = Run("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", title});
    // Only the first id is kept when several windows match; output without a line break is taken
    // whole.
    id = found.out.substr(0, found.out.find('\n'));
    return found.status == 0 && !id.empty();
  });
  if (id.empty()) return std::nullopt;
  return id;
}

std::pair<int, int> XSessionTest::Place(const std::string& window) const {
  const ProcessResult geometry = Run("/usr/bin/xdotool", {"getwindowgeometry", "--shell", window});
  std::istringstream lines(geometry.out);
  int x = 0, y = 0;
  for (std::string line; std::getline(lines, line);) {
    // The tool prints one NAME=value pair to a line, and only a line that begins with the name
    // counts. A coordinate that is not printed stays 0.
    if (line.rfind("X=", 0) == 0) x = std::stoi(line.substr(2));
    if (line.rfind("Y=", 0) == 0) y = std::stoi(line.substr(2));
  }
  return {x, y};
}

void XSessionTest::StartWindowManager() {
  windowManager_ =
      std::make_unique<BackgroundProcess>("/usr/bin/openbox", std::vector<std::string>{"--sm-disable"}, Environment());
  ASSERT_TRUE(windowManager_->Started()) << "is openbox (package openbox) installed?";
  // A window manager that follows the EWMH standard sets this property on the root window once it
  // runs, and xprop then prints a window id. A failed assertion leaves only this method, not the
  // test that called it.
  ASSERT_TRUE(WaitFor([&] {
    return Run("/usr/bin/xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).out.find("window id") != std::string::npos;
  })) << "openbox did not start";
}

void XSessionTest::Click(int x, int y) const {
  Run("/usr/bin/xdotool", {"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

std::size_t XSessionTest::VisibleWindows() const {
  const std::string ids = Run("/usr/bin/xdotool", {"search", "--onlyvisible", "--class", "."}).out;
  return static_cast<std::size_t>(std::count(ids.begin(), ids.end(), '\n'));
}

bool XSessionTest::ChooseCategoryAndUnit(const std::string& input, const std::string& category,
                                         const std::string& unit) const {
  const auto [x, y] = Place(input);
  // The offsets count from the window's corner: with the window at (100, 50) the clicks go to
  // (196, 116) and (252, 84). The unit list is not touched when the category was not taken.
  return ChooseInList(x + 56 + 40, y + 56 + 10, category) && ChooseInList(x + 112 + 40, y + 24 + 10, unit);
}

std::optional<std::string> XSessionTest::ConvertByMouse(const std::string& input, const std::string& quantity) const {
  const auto [x, y] = Place(input);
  Click(x + 8 + 30, y + 24 + 10);
  // Selecting the field's whole text makes the typed quantity replace it instead of joining it.
  Run("/usr/bin/xdotool", {"key", "--clearmodifiers", "ctrl+a"});
  Run("/usr/bin/xdotool", {"type", "--delay", "20", quantity});
  Click(x + 192 + 32, y + 57 + 9);
  return WindowNamed("Output Measurements");
}

bool XSessionTest::ChooseInList(int x, int y, const std::string& item) const {
  // The count is taken before the click, because the open list is recognised as one window more
  // and the closed one by the return to this number.
  const std::size_t windows = VisibleWindows();
  Click(x, y);
  if (!WaitFor([&] { return VisibleWindows() > windows; })) return false;
  Run("/usr/bin/xdotool", {"type", "--delay", "30", item});
  Run("/usr/bin/xdotool", {"key", "Return"});
  return WaitFor([&] { return VisibleWindows() == windows; });
}

std::string XSessionTest::PictureDigest(const std::string& window, int x, int y, int width, int height) const {
  const std::string crop =
      std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
  return Run("/usr/bin/import", {"-window", window, "-crop", crop, "-format", "%#", "info:"}).out;
}

}  // namespace kuc::test
