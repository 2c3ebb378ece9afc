// The converter in a real X session: Xvfb with no window manager, and with openbox, driven by xdotool the
// way a user would drive it, the clipboard read back with xclip and the screen's pixels with ImageMagick's
// import.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <tuple>

#include "platform/files/paths.h"
#include "tests/converter/update/support/peers.h"
#include "tests/e2e/kuc_lines.h"
#include "tests/support/file_contents.h"
#include "tests/support/process.h"
#include "tests/support/skin_builder.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/x_session.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;

const std::string kProgramFolder = KUC_PROGRAM_DIR;
// A point of the input window's header under the grey header, away from its buttons.
constexpr std::pair<int, int> kHeaderPoint = {120, 9};

class RealSession : public XSessionTest {
 protected:
  void SetUp() override { XSessionTest::SetUp(); }
  void TearDown() override {
    converter_.reset();
    second_.reset();
    XSessionTest::TearDown();
  }

  std::map<std::string, std::string> Environment() const override {
    std::map<std::string, std::string> environment = XSessionTest::Environment();
    environment["KUC_PREFIX"] = prefix_.string();
    return environment;
  }
  // The colour of one pixel of the screen, "#RRGGBB".
  std::string ScreenPixel(int x, int y) const {
    const ProcessResult pixel =
        Run("/usr/bin/import",
            {"-window", "root", "-crop", "1x1+" + std::to_string(x) + "+" + std::to_string(y), "-depth", "8", "txt:-"});
    // "# ImageMagick pixel enumeration: ...", then "0,0: (64,128,192)  #4080C0  srgb(64,128,192)".
    const std::size_t hash = pixel.out.find("  #");
    return hash == std::string::npos ? pixel.out + pixel.err : pixel.out.substr(hash + 2, 7);
  }
  // Whether the keyboard goes to the window.
  bool HasFocus(const std::string& window) const {
    const std::string focused = Run("/usr/bin/xdotool", {"getwindowfocus"}).out;
    return focused.substr(0, focused.find('\n')) == window;
  }
  // Drags with the left button from one point to another, as a user drags a window by its picture.
  void Drag(int fromX, int fromY, int toX, int toY) const {
    Run("/usr/bin/xdotool", {"mousemove", std::to_string(fromX), std::to_string(fromY), "mousedown", "1"});
    Run("/usr/bin/xdotool", {"mousemove", std::to_string((fromX + toX) / 2), std::to_string((fromY + toY) / 2)});
    Run("/usr/bin/xdotool", {"mousemove", std::to_string(toX), std::to_string(toY), "mouseup", "1"});
  }

  // The input window of the converter running as that process.
  std::optional<std::string> InputWindowOf(const BackgroundProcess& converter) const {
    std::string id;
    WaitFor([&] {
      const ProcessResult found = Run(
          "/usr/bin/xdotool",
          {"search", "--all", "--onlyvisible", "--pid", std::to_string(converter.Pid()), "--name", "Enter Known Data"});
      id = found.out.substr(0, found.out.find('\n'));
      return found.status == 0 && !id.empty();
    });
    if (id.empty()) return std::nullopt;
    return id;
  }
  std::string ActiveWindow() const {
    const std::string out = Run("/usr/bin/xdotool", {"getactivewindow"}).out;
    return out.substr(0, out.find('\n'));
  }

  const TemporaryFolder root_{"kuc-session"};
  const fs::path prefix_ = root_ / "prefix";  // made by the programs
  std::unique_ptr<BackgroundProcess> converter_;
  std::unique_ptr<BackgroundProcess> second_;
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
  std::sort(names.begin(), names.end(),
            [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); });
  std::istringstream units(RunProcess(kuc, {"units", names.at(0)}).out);
  std::string firstUnit;
  std::getline(units, firstUnit);
  const std::string listName = firstUnit.substr(firstUnit.find('\t', firstUnit.find('\t') + 1) + 1);
  std::istringstream lines(RunProcess(kuc, {"convert", "--clipboard", std::to_string(quantity), names.at(0),
                                            listName.substr(0, listName.find('\t'))})
                               .out);
  std::string sentence, line;
  std::getline(lines, sentence);
  std::getline(lines, line);
  return line;
}

TEST_F(RealSession, ConvertsAndCopiesALineToTheClipboard) {
  converter_ =
      std::make_unique<BackgroundProcess>(kProgramFolder + "/Kavrin_UC.exe", std::vector<std::string>{}, Environment());
  const std::optional<std::string> input = WindowNamed("Enter Known Data");
  ASSERT_TRUE(input) << "the input window did not appear";
  const auto [x, y] = Place(*input);

  // Type the quantity into the field (select what is there first), then convert.
  const std::optional<std::string> output = ConvertByMouse(*input, "34");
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

// Under a window manager a press on an inactive window activates it before the press reaches it; the
// press must still land on the grey header. At (248, 8) the grey header has no zone, while the default
// skin's close button lies beneath it: the press must do nothing. At (250, 5) it closes the program.
TEST_F(RealSession, UnderAWindowManagerThePressOnAnInactiveHeaderLandsOnTheGreyHeader) {
  StartWindowManager();
  const auto start = [&] {
    return std::make_unique<BackgroundProcess>(kProgramFolder + "/Kavrin_UC.exe", std::vector<std::string>{},
                                               Environment());
  };
  converter_ = start();
  const std::optional<std::string> first = InputWindowOf(*converter_);
  ASSERT_TRUE(first) << "the input window did not appear";
  Run("/usr/bin/xdotool", {"windowmove", "--sync", *first, "100", "100"});
  second_ = start();  // another program's window takes the activation
  const std::optional<std::string> other = InputWindowOf(*second_);
  ASSERT_TRUE(other) << "the second input window did not appear";
  Run("/usr/bin/xdotool", {"windowmove", "--sync", *other, "500", "400"});

  // The first window active, then the second: the first program's deactivation shows its grey header
  // (the X session tells a program it lost the focus only after a short delay of Qt's own). A point of
  // the header that the grey header covers shows which of the two a window shows. The second window has
  // never lost the activation, so it shows the active header; the first shows the grey one once it has
  // taken in the second's activation, and the two colours are read then, once.
  const auto headerPixel = [&](const std::string& window) {
    const auto [wx, wy] = Place(window);
    return ScreenPixel(wx + kHeaderPoint.first, wy + kHeaderPoint.second);
  };
  const auto activate = [&](const std::string& window) {
    Run("/usr/bin/xdotool", {"windowactivate", "--sync", window});
    return WaitFor([&] { return ActiveWindow() == window; });
  };
  ASSERT_TRUE(activate(*other)) << "the second window did not become active";
  std::string activeHeader, greyHeader;
  ASSERT_TRUE(WaitFor([&] {
    activeHeader = headerPixel(*other);
    greyHeader = headerPixel(*first);
    return activeHeader != greyHeader;
  })) << "the first window's header stayed "
      << greyHeader << " while the second was active";
  const auto inactivate = [&] {
    ASSERT_TRUE(activate(*first)) << "the first window did not become active";
    ASSERT_TRUE(WaitFor([&] { return headerPixel(*first) == activeHeader; })) << "the grey header did not go";
    ASSERT_TRUE(activate(*other)) << "the second window did not become active";
    ASSERT_TRUE(WaitFor([&] { return headerPixel(*first) == greyHeader; })) << "the grey header did not come";
  };
  inactivate();
  const auto [x, y] = Place(*first);
  Click(x + 248, y + 8);
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == *first; })) << "the press did not activate the window";
  // The program takes in the press and its release before the changes of activation that follow them:
  // once it shows its grey header again, a close that the press had started would have ended it.
  inactivate();
  EXPECT_TRUE(converter_->Running()) << "the press went through the grey header to the close button";

  Click(x + 250, y + 5);
  EXPECT_TRUE(WaitFor([&] { return !converter_->Running(); })) << "the grey header's close zone did not close";
}

TEST_F(RealSession, ASkinChosenInThePreferencesWindowRepaintsTheInputWindowAndCancelTakesItBack) {
  fs::create_directories(prefix_);
  const fs::path skin = prefix_ / "plain skin.kcs";
  const std::vector<std::byte> bytes = SkinBytes(StandardTestSkin());
  std::ofstream(skin, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  converter_ =
      std::make_unique<BackgroundProcess>(kProgramFolder + "/Kavrin_UC.exe", std::vector<std::string>{}, Environment());
  const std::optional<std::string> input = WindowNamed("Enter Known Data");
  ASSERT_TRUE(input) << "the input window did not appear";
  // Both windows open in the middle of the screen: the input window is dragged up out of the way first.
  auto [x, y] = Place(*input);
  Drag(x + 150, y + 50, x + 150, y - 150);
  ASSERT_TRUE(WaitFor([&] { return Place(*input).second == y - 200; })) << "the input window did not move";
  y -= 200;
  const std::string defaultPixel = ScreenPixel(x + 5, y + 40);

  // The window menu, then "Co&nfigure..." by its access key.
  const std::size_t windows = VisibleWindows();
  Click(x + 4 + 10, y + 2 + 6);
  ASSERT_TRUE(WaitFor([&] { return VisibleWindows() > windows; })) << "the window menu did not open";
  Run("/usr/bin/xdotool", {"key", "n"});
  const std::optional<std::string> preferences = WindowNamed("Program Configuration");
  ASSERT_TRUE(preferences) << "the preferences window did not appear";
  const auto [px, py] = Place(*preferences);

  // The skin button opens the file dialog; its path is typed into the dialog's name field.
  Click(px + 9 + 251 + 32, py + 40 + 17 + 9);
  const std::optional<std::string> dialog = WindowNamed("Select a Skin File.");
  ASSERT_TRUE(dialog) << "the file dialog did not appear";
  ASSERT_TRUE(WaitFor([&] { return HasFocus(*dialog); })) << "the file dialog did not take the keyboard";
  Run("/usr/bin/xdotool", {"type", "--delay", "10", skin.string()});
  Run("/usr/bin/xdotool", {"key", "Return"});
  EXPECT_TRUE(WaitFor([&] { return ScreenPixel(x + 5, y + 40) == "#4080C0"; }))
      << "the input window shows " << ScreenPixel(x + 5, y + 40) << " (the default skin: " << defaultPixel << ")";

  // Cancel: nothing was stored, so the skin in effect when the window was shown comes back.
  Click(px + 272 + 32, py + 205 + 9);
  EXPECT_TRUE(WaitFor([&] { return ScreenPixel(x + 5, y + 40) == defaultPixel; }))
      << "the input window shows " << ScreenPixel(x + 5, y + 40);
  EXPECT_TRUE(WaitFor([&] {
    return Run("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", "Program Configuration"}).out.empty();
  }));
}

TEST_F(RealSession, RegisterInTheWindowMenuStartsTheOrderingWizard) {
  converter_ =
      std::make_unique<BackgroundProcess>(kProgramFolder + "/Kavrin_UC.exe", std::vector<std::string>{}, Environment());
  const std::optional<std::string> input = WindowNamed("Enter Known Data");
  ASSERT_TRUE(input) << "the input window did not appear";
  const auto [x, y] = Place(*input);
  // The menu button at the header's left (or the grey header's menu zone while inactive), then the
  // menu entry by its accelerator.
  const std::size_t windows = VisibleWindows();
  Click(x + 14, y + 8);
  ASSERT_TRUE(WaitFor([&] { return VisibleWindows() > windows; })) << "the window menu did not open";
  Run("/usr/bin/xdotool", {"key", "r"});
  const std::optional<std::string> wizard = WindowNamed("Brevane Media Ordering Wizard");
  ASSERT_TRUE(wizard) << "the ordering wizard did not appear";
  // The wizard runs on its own: the converter neither waits for it nor ends it.
  const ProcessResult pid = Run("/usr/bin/xdotool", {"getwindowpid", *wizard});
  ASSERT_EQ(pid.status, 0);
  const int wizardPid = std::stoi(pid.out);
  ASSERT_GT(wizardPid, 0);
  EXPECT_TRUE(WindowNamed("Enter Known Data"));
  ::kill(wizardPid, SIGTERM);
}

// Configure, Download from nginx on loopback, and the date of the new data shows in the window. The
// program runs from a copy of its folder, whose data file the update replaces.
TEST_F(RealSession, DownloadsANewDataFileAndShowsItsDate) {
  const fs::path folder = prefix_ / "program";
  fs::create_directories(folder);
  for (const char* name : {"Kavrin_UC.exe", "default.kcs", "datafile.kcd", "kavrin_uc.hlp"}) {
    fs::copy_file(fs::path(kProgramFolder) / name, folder / name);
  }
  // The shipped data under a new date (15 March 2023), as a publisher's kcd rates would leave it.
  std::string data = ReadText(folder / "datafile.kcd");
  const double updated = 45000.0;
  std::memcpy(data.data() + 15, &updated, sizeof updated);
  const fs::path www = prefix_ / "www" / "system";
  fs::create_directories(www);
  std::ofstream(prefix_ / "new.kcd", std::ios::binary) << data;
  ASSERT_EQ(Run(std::string(KUC_TOOLS_DIR) + "/kuc-remote",
                {"build", "--datafile", (prefix_ / "new.kcd").string(), "--email", "new@kavrin.example", "--website",
                 "http://new.kavrin.example/", "--download1", "http://d1/system/kuc1a.bin", "--download2",
                 "http://d2/system/kuc1a.bin", "--download3", "http://d3/system/kuc1a.bin", "-o",
                 (www / "kuc1a.bin").string()})
                .status,
            0);
  std::string problem;
  const auto nginx = NginxServer::Start(prefix_ / "nginx", {{"", prefix_ / "www", ""}}, problem);
  ASSERT_TRUE(nginx) << problem;
  ASSERT_EQ(
      Run(std::string(KUC_TOOLS_DIR) + "/kreg", {"add", "HKCU\\Software\\BrevaneNewMedia\\Convert", "/v", "Download1",
                                                 "/d", nginx->Site(0).Url("/system/kuc1a.bin"), "/f"})
          .status,
      0);

  converter_ = std::make_unique<BackgroundProcess>((folder / "Kavrin_UC.exe").string(), std::vector<std::string>{},
                                                   Environment());
  const std::optional<std::string> input = WindowNamed("Enter Known Data");
  ASSERT_TRUE(input) << "the input window did not appear";
  auto [x, y] = Place(*input);
  Drag(x + 150, y + 50, x + 150, y - 150);
  ASSERT_TRUE(WaitFor([&] { return Place(*input).second == y - 200; })) << "the input window did not move";
  y -= 200;
  const std::size_t windows = VisibleWindows();
  Click(x + 4 + 10, y + 2 + 6);
  ASSERT_TRUE(WaitFor([&] { return VisibleWindows() > windows; })) << "the window menu did not open";
  Run("/usr/bin/xdotool", {"key", "n"});
  const std::optional<std::string> preferences = WindowNamed("Program Configuration");
  ASSERT_TRUE(preferences) << "the preferences window did not appear";
  const auto [px, py] = Place(*preferences);

  // The date label, at (13, 128) of the General page, which lies at (9, 40) of the window.
  const auto dateLabel = [&, px = px, py = py] {
    return Run("/usr/bin/import",
               {"-window", "root", "-crop",
                "230x14+" + std::to_string(px + 9 + 13) + "+" + std::to_string(py + 40 + 128), "-depth", "8", "rgb:-"})
        .out;
  };
  std::string before;
  ASSERT_TRUE(WaitFor([&] { return !(before = dateLabel()).empty(); }));
  Click(px + 9 + 251 + 32, py + 40 + 113 + 9);  // Download
  std::string data2;
  EXPECT_TRUE(WaitFor([&] {
    data2 = ReadText(folder / "datafile.kcd");
    return data2 == data;
  })) << "the data file was not replaced";
  EXPECT_TRUE(WaitFor([&] { return dateLabel() != before; })) << "the date shown did not change";
  if (const char* shots = std::getenv("KUC_SCREENSHOTS")) {
    Run("/usr/bin/import", {"-window", "root", "-crop", "344x233+" + std::to_string(px) + "+" + std::to_string(py),
                            (fs::path(shots) / "download-session.png").string()});
  }
  EXPECT_EQ(nginx->AccessLog(0),
            "\"HEAD /system/kuc1a.bin HTTP/1.0\" 200 \"Kavrin Unit Convertor\"\n"
            "\"GET /system/kuc1a.bin HTTP/1.0\" 200 \"Kavrin Unit Convertor\"\n");
}

// The clipboard texts of a conversion's lines, as kuc gives them.
std::vector<std::string> KucLines(const std::vector<std::string>& conversion) {
  return test::KucLines(kProgramFolder + "/kuc", conversion);
}

// The output window's list by keyboard alone, after a conversion of 34 cm: Down Down Ctrl+C copies the
// third line, End and Enter the last (scrolled into view), Ctrl+Shift+C every line, one a line.
class ResultListKeys : public RealSession {
 protected:
  void CopiesLinesByKeyboard() {
    converter_ = std::make_unique<BackgroundProcess>(kProgramFolder + "/Kavrin_UC.exe", std::vector<std::string>{},
                                                     Environment());
    const std::optional<std::string> input = InputWindowOf(*converter_);
    ASSERT_TRUE(input) << "the input window did not appear";
    ASSERT_TRUE(ChooseCategoryAndUnit(*input, "Length", "centimetres")) << "the lists did not take 34 cm's units";
    const std::optional<std::string> output = ConvertByMouse(*input, "34");
    ASSERT_TRUE(output) << "the output window did not appear";
    ASSERT_TRUE(WaitFor([&] { return HasFocus(*output); })) << "the output window did not take the keyboard";

    const std::vector<std::string> lines = KucLines({"34", "length", "centimetres"});
    ASSERT_GT(lines.size(), 11u);
    const auto copiedBy = [&](const std::vector<std::string>& keys) {
      // xclip stays to serve what it put on the clipboard: its output must not hold the test.
      RunProcess("/bin/sh", {"-c", "printf 'none' | xclip -selection clipboard >/dev/null 2>&1"}, {}, Environment());
      std::vector<std::string> arguments{"key", "--delay", "50"};
      arguments.insert(arguments.end(), keys.begin(), keys.end());
      Run("/usr/bin/xdotool", arguments);
      std::string copied;
      WaitFor([&] { return (copied = Clipboard()) != "none"; }, std::chrono::seconds(10));
      return copied;
    };
    EXPECT_EQ(copiedBy({"Down", "Down", "ctrl+c"}), lines[2]);
    EXPECT_EQ(copiedBy({"End", "Return"}), lines.back());
    EXPECT_EQ(copiedBy({"Home", "Down", "space"}), lines[1]);
    std::string all;
    for (const std::string& line : lines) all += (all.empty() ? "" : "\n") + line;
    EXPECT_EQ(copiedBy({"ctrl+shift+c"}), all);
  }
};

TEST_F(ResultListKeys, DownDownCtrlCCopiesTheThirdLine) { CopiesLinesByKeyboard(); }

TEST_F(ResultListKeys, UnderAWindowManagerDownDownCtrlCCopiesTheThirdLine) {
  StartWindowManager();
  CopiesLinesByKeyboard();
}

// The quantity field's filter holds for what X sends: letters with Alt (or Ctrl and Alt) are refused like
// letters alone, and the primary selection pasted by a middle click is filtered as if typed.
TEST_F(RealSession, TheQuantityFieldTakesOnlyWhatItsFilterAccepts) {
  converter_ =
      std::make_unique<BackgroundProcess>(kProgramFolder + "/Kavrin_UC.exe", std::vector<std::string>{}, Environment());
  const std::optional<std::string> input = WindowNamed("Enter Known Data");
  ASSERT_TRUE(input) << "the input window did not appear";
  const auto [x, y] = Place(*input);
  const auto fieldText = [&] {  // copied out of the field, once the copy has replaced what was there
    RunProcess("/bin/sh", {"-c", "printf 'none' | xclip -selection clipboard >/dev/null 2>&1"}, {}, Environment());
    Run("/usr/bin/xdotool", {"key", "--clearmodifiers", "ctrl+a", "ctrl+c", "End"});
    std::string copied;
    WaitFor([&] { return (copied = Clipboard()) != "none"; }, std::chrono::seconds(5));
    return copied;
  };

  Click(x + 8 + 30, y + 24 + 10);
  // Alt with a key that no shortcut takes types nothing, a digit neither; Ctrl+Alt+C is a "c", refused.
  Run("/usr/bin/xdotool", {"key", "End", "alt+a", "alt+b", "ctrl+alt+c", "alt+5", "5"});
  EXPECT_EQ(fieldText(), "05");  // after the field's "0", which the first unit's limits leave as it is

  Run("/usr/bin/xdotool", {"key", "End"});
  RunProcess("/bin/sh", {"-c", "printf '12x' | xclip -selection primary >/dev/null 2>&1"}, {}, Environment());
  Run("/usr/bin/xdotool", {"mousemove", std::to_string(x + 8 + 30), std::to_string(y + 24 + 10), "click", "2"});
  EXPECT_EQ(fieldText(), "0512");
}

// Typing in the quantity field, then around the window menu (closed with Escape) and the preferences
// window (closed by Cancel): the field's text at the end, as copied out of it.
class KeyboardSession : public RealSession {
 protected:
  void Type(const std::string& text) const { Run("/usr/bin/xdotool", {"type", "--delay", "50", text}); }
  std::string TypeAroundTheMenuAndThePreferences() {
    converter_ = std::make_unique<BackgroundProcess>(kProgramFolder + "/Kavrin_UC.exe", std::vector<std::string>{},
                                                     Environment());
    const std::optional<std::string> input = InputWindowOf(*converter_);
    if (!input) return "the input window did not appear";
    const auto [x, y] = Place(*input);
    Click(x + 8 + 30, y + 24 + 10);
    if (!WaitFor([&] { return HasFocus(*input); })) return "the input window did not take the keyboard";
    Run("/usr/bin/xdotool", {"key", "End"});
    Type("1");
    const std::size_t windows = VisibleWindows();
    Click(x + 14, y + 8);
    if (!WaitFor([&] { return VisibleWindows() > windows; })) return "the window menu did not open";
    Run("/usr/bin/xdotool", {"key", "Escape"});
    if (!WaitFor([&] { return VisibleWindows() == windows; })) return "the window menu did not close";
    Type("2");

    Click(x + 14, y + 8);
    if (!WaitFor([&] { return VisibleWindows() > windows; })) return "the window menu did not open";
    Run("/usr/bin/xdotool", {"key", "n"});  // Co&nfigure...
    const std::optional<std::string> preferences = WindowNamed("Program Configuration");
    if (!preferences) return "the preferences window did not appear";
    const auto [px, py] = Place(*preferences);
    Click(px + 272 + 32, py + 205 + 9);  // Cancel
    if (!WaitFor([&] { return VisibleWindows() == windows; })) return "the preferences window did not close";
    if (!WaitFor([&] { return HasFocus(*input); })) return "the keyboard did not come back to the input window";
    Type("3");

    Run("/usr/bin/xdotool", {"key", "--clearmodifiers", "ctrl+a", "ctrl+c"});
    std::string copied;
    WaitFor([&] { return !(copied = Clipboard()).empty(); }, std::chrono::seconds(5));
    return copied;
  }
};

// The keyboard comes back to the quantity field when the menu or the modal window closes, as the
// platform gives it back: nothing typed is lost, nor does it replace what was typed before.
TEST_F(KeyboardSession, TypingGoesOnInTheQuantityFieldAfterTheWindowMenuAndThePreferencesWindow) {
  EXPECT_EQ(TypeAroundTheMenuAndThePreferences(), "0123");  // after the field's "0"
}

TEST_F(KeyboardSession, UnderAWindowManagerTypingGoesOnAfterTheWindowMenuAndThePreferencesWindow) {
  StartWindowManager();
  EXPECT_EQ(TypeAroundTheMenuAndThePreferences(), "0123");
}

}  // namespace
}  // namespace kuc::test
