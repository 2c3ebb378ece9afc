// The converter in a real X session: Xvfb with no window manager, driven by xdotool the way a user would
// drive it, the clipboard read back with xclip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "support/background_process.h"
#include "support/process.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kProgramFolder = KUC_PROGRAM_DIR;

// Polls until the condition holds or the deadline passes; a real session answers in its own time.
template <class Condition>
bool WaitFor(Condition condition, std::chrono::seconds deadline = std::chrono::seconds(20)) {
  const auto end = Clock::now() + deadline;
  while (Clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

class RealSession : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int number = 91; number < 200 && display_.empty(); ++number) {
      if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) && !fs::exists("/tmp/.X" + std::to_string(number) + "-lock")) {
        display_ = ":" + std::to_string(number);
      }
    }
    ASSERT_FALSE(display_.empty());
    server_ = std::make_unique<BackgroundProcess>("/usr/bin/Xvfb", std::vector<std::string>{display_, "-screen", "0",
                                                                                            "1024x768x24", "-nolisten", "tcp"});
    ASSERT_TRUE(server_->Started()) << "is Xvfb (package xvfb) installed?";
    const std::string socket = "/tmp/.X11-unix/X" + display_.substr(1);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(socket); })) << "Xvfb did not start";
    prefix_ = fs::temp_directory_path() / ("kuc-session-" + std::to_string(::getpid()));
    fs::remove_all(prefix_);
  }
  void TearDown() override {
    converter_.reset();
    server_.reset();
    fs::remove_all(prefix_);
  }

  std::map<std::string, std::string> Environment() const {
    return {{"DISPLAY", display_}, {"KUC_PREFIX", prefix_.string()}, {"QT_QPA_PLATFORM", "xcb"}};
  }
  ProcessResult Run(const std::string& program, const std::vector<std::string>& arguments) const {
    return RunProcess(program, arguments, {}, Environment());
  }
  // The visible window of that title, waiting for it to appear.
  std::optional<std::string> WindowNamed(const std::string& title) const {
    std::string id;
    WaitFor([&] {
      const ProcessResult found = Run("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", title});
      id = found.out.substr(0, found.out.find('\n'));
      return found.status == 0 && !id.empty();
    });
    if (id.empty()) return std::nullopt;
    return id;
  }
  // The window's top-left corner on the screen.
  std::pair<int, int> Place(const std::string& window) const {
    const ProcessResult geometry = Run("/usr/bin/xdotool", {"getwindowgeometry", "--shell", window});
    std::istringstream lines(geometry.out);
    int x = 0, y = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("X=", 0) == 0) x = std::stoi(line.substr(2));
      if (line.rfind("Y=", 0) == 0) y = std::stoi(line.substr(2));
    }
    return {x, y};
  }
  void Click(int x, int y) const {
    Run("/usr/bin/xdotool", {"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
  }
  std::string Clipboard() const { return Run("/usr/bin/xclip", {"-o", "-selection", "clipboard"}).out; }

  std::string display_;
  fs::path prefix_;
  std::unique_ptr<BackgroundProcess> server_;
  std::unique_ptr<BackgroundProcess> converter_;
};

// The clipboard text of the first line for a quantity in the first unit of the alphabetically first
// category (the window's start-up choice), as kuc gives it.
std::string ExpectedFirstLine(int quantity) {
  const std::string kuc = kProgramFolder + "/kuc";
  std::istringstream categories(RunProcess(kuc, {"categories"}).out);
  std::vector<std::string> names;
  for (std::string name; std::getline(categories, name);) names.push_back(name);
  const auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
  std::istringstream units(RunProcess(kuc, {"units", names.at(0)}).out);
  std::string firstUnit;
  std::getline(units, firstUnit);
  const std::string listName = firstUnit.substr(firstUnit.find('\t', firstUnit.find('\t') + 1) + 1);
  std::istringstream lines(RunProcess(kuc, {"convert", "--clipboard", std::to_string(quantity), names.at(0),
                                            listName.substr(0, listName.find('\t'))}).out);
  std::string sentence, line;
  std::getline(lines, sentence);
  std::getline(lines, line);
  return line;
}

TEST_F(RealSession, ConvertsAndCopiesALineToTheClipboard) {
  converter_ = std::make_unique<BackgroundProcess>(kProgramFolder + "/Kavrin_UC.exe", std::vector<std::string>{},
                                                   Environment());
  const std::optional<std::string> input = WindowNamed("Enter Known Data");
  ASSERT_TRUE(input) << "the input window did not appear";
  const auto [x, y] = Place(*input);

  // Type the quantity into the field (select what is there first), then convert.
  Click(x + 8 + 30, y + 24 + 10);
  Run("/usr/bin/xdotool", {"key", "--clearmodifiers", "ctrl+a"});
  Run("/usr/bin/xdotool", {"type", "--delay", "20", "34"});
  Click(x + 192 + 32, y + 57 + 9);
  const std::optional<std::string> output = WindowNamed("Output Measurements");
  ASSERT_TRUE(output) << "the output window did not appear";
  const auto [ox, oy] = Place(*output);
  EXPECT_EQ(ox, x);
  EXPECT_EQ(oy, y);

  // The first line's icon copies it; the text is what kuc gives for the same conversion.
  Click(ox + 8 + 5, oy + 57 + 2 + 6);
  std::string copied;
  ASSERT_TRUE(WaitFor([&] { return !(copied = Clipboard()).empty(); })) << "nothing reached the clipboard";
  EXPECT_EQ(copied, ExpectedFirstLine(34));

  // Dragging the output window by its picture moves it.
  Run("/usr/bin/xdotool", {"mousemove", std::to_string(ox + 100), std::to_string(oy + 210), "mousedown", "1"});
  Run("/usr/bin/xdotool", {"mousemove", std::to_string(ox + 160), std::to_string(oy + 250)});
  Run("/usr/bin/xdotool", {"mousemove", std::to_string(ox + 170), std::to_string(oy + 260), "mouseup", "1"});
  EXPECT_TRUE(WaitFor([&] { return Place(*output) == std::make_pair(ox + 70, oy + 50); }))
      << Place(*output).first << "," << Place(*output).second;
}

// The quantity field's filter holds for what X sends: letters with Alt (or Ctrl and Alt) are refused like
// letters alone, and the primary selection pasted by a middle click is filtered as if typed.
TEST_F(RealSession, TheQuantityFieldTakesOnlyWhatItsFilterAccepts) {
  converter_ = std::make_unique<BackgroundProcess>(kProgramFolder + "/Kavrin_UC.exe", std::vector<std::string>{},
                                                   Environment());
  const std::optional<std::string> input = WindowNamed("Enter Known Data");
  ASSERT_TRUE(input) << "the input window did not appear";
  const auto [x, y] = Place(*input);
  const auto fieldText = [&] {  // copied out of the field
    Run("/usr/bin/xdotool", {"key", "--clearmodifiers", "ctrl+a", "ctrl+c", "End"});
    std::string copied;
    WaitFor([&] { return !(copied = Clipboard()).empty(); }, std::chrono::seconds(5));
    return copied;
  };

  Click(x + 8 + 30, y + 24 + 10);
  Run("/usr/bin/xdotool", {"key", "End", "alt+a", "alt+b", "ctrl+alt+c", "alt+5"});
  EXPECT_EQ(fieldText(), "0.005");

  Run("/usr/bin/xdotool", {"key", "End"});
  RunProcess("/bin/sh", {"-c", "printf '12x' | xclip -selection primary >/dev/null 2>&1"}, {}, Environment());
  Run("/usr/bin/xdotool", {"mousemove", std::to_string(x + 8 + 30), std::to_string(y + 24 + 10), "click", "2"});
  EXPECT_EQ(fieldText(), "0.00512");
}

}  // namespace
}  // namespace kuc::test
