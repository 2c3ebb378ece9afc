// The converter as a screen reader reads it, over a real accessibility bus: every control of its
// windows found by role and name, and a whole conversion of 34 centimetres done through the bus alone
// (the quantity's text set, the category and unit chosen by their items' actions, Convert pressed by
// its action), its lines read back as list items and one copied by its default action.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <tuple>

#include "tests/e2e/accessibility_bus.h"
#include "tests/e2e/kuc_lines.h"
#include "tests/support/file_contents.h"
#include "tests/support/wait_for.h"

namespace kuc::test {
namespace {

const std::string kProgramFolder = KUC_PROGRAM_DIR;
const std::string kApp = "Kavrin_UC";

// The clipboard texts of a conversion's lines, as kuc gives them.
std::vector<std::string> KucLines(const std::vector<std::string>& conversion) {
  return test::KucLines(kProgramFolder + "/kuc", conversion);
}

// Whether a line of the tree ("depth\trole\tname\tstates\tvalue") holds that state.
bool HasState(const std::string& line, const std::string& state) {
  std::istringstream fields(line);
  std::string field;
  for (int i = 0; i < 4 && std::getline(fields, field, '\t'); ++i) {
  }
  std::istringstream held(field);
  for (std::string one; std::getline(held, one, ',');) {
    if (one == state) return true;
  }
  return false;
}

std::vector<std::string> Lines(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class ConverterScreenReader : public AccessibilitySession {
 protected:
  void SetUp() override {
    AccessibilitySession::SetUp();
    if (HasFatalFailure()) return;
    converter_ = std::make_unique<BackgroundProcess>(kProgramFolder + "/Kavrin_UC.exe", std::vector<std::string>{},
                                                     Environment());
    ASSERT_TRUE(Finds(kApp, "frame", "Enter Known Data")) << "the input window is not on the bus";
  }
  void TearDown() override {
    recorder_.reset();
    converter_.reset();
    AccessibilitySession::TearDown();
  }
  bool Showing(const std::string& role, const std::string& name) const {
    return WaitFor([&] { return TreeLine(kApp, role, name).find("showing") != std::string::npos; },
                   std::chrono::seconds(10));
  }
  int Do(const std::vector<std::string>& command) const {
    const ProcessResult done = Screen(kApp, command);
    EXPECT_EQ(done.status, 0) << done.err;
    return done.status;
  }
  // Whether the object's line of the tree comes to hold the text (an action runs after its request: the
  // next one waits for its effect).
  bool Holds(const std::string& role, const std::string& name, const std::string& text) const {
    return WaitFor([&] { return TreeLine(kApp, role, name).find(text) != std::string::npos; },
                   std::chrono::seconds(10));
  }
  // Types the quantity (a whole number) and chooses the category and the unit through the bus, each action
  // waiting for its effect, then asks for the conversion.
  void ConvertThroughTheBus(const std::string& quantity, const std::string& category, const std::string& unit) const {
    Do({"set-text", "spin button", "Quantity", quantity});
    ASSERT_TRUE(Holds("spin button", "Quantity", "\t" + quantity + ".0")) << TreeLine(kApp, "spin button", "Quantity");
    Do({"choose", "combo box", "Category", category});
    ASSERT_TRUE(Finds(kApp, "list item", unit)) << "the unit list was not filled";
    Do({"choose", "combo box", "Unit", unit});
    ASSERT_TRUE(Holds("combo box", "Unit", "'" + unit + "'")) << TreeLine(kApp, "combo box", "Unit");
    Do({"do", "push button", "Convert"});
  }
  // Records the program's events of the kinds named (accessible_tree.py events) into the test's folder,
  // from when it is listening; Heard() is what it has recorded so far.
  void Record(const std::string& kinds) {
    recorder_ = std::make_unique<BackgroundProcess>(
        "/usr/bin/python3",
        std::vector<std::string>{KUC_ACCESSIBLE_TREE, kApp, "events", kinds, (root_ / "events.txt").string(), "120"},
        Environment());
    ASSERT_TRUE(WaitFor([&] { return Heard().starts_with("listening\n"); }, std::chrono::seconds(20)));
  }
  std::string Heard() const { return ReadText(root_ / "events.txt"); }
  bool Hears(const std::string& line) const {
    return WaitFor([&] { return Heard().find(line + "\n") != std::string::npos; }, std::chrono::seconds(10));
  }

  std::unique_ptr<BackgroundProcess> converter_;
  std::unique_ptr<BackgroundProcess> recorder_;
};

TEST_F(ConverterScreenReader, EveryControlOfTheInputWindowIsFoundByRoleAndName) {
  for (const auto& [role, name] : std::vector<std::pair<std::string, std::string>>{
           {"frame", "Enter Known Data"},
           {"push button", "Window menu"},
           {"push button", "Minimise to the notification area"},
           {"push button", "Close"},
           {"spin button", "Quantity"},
           {"push button", "Up"},
           {"push button", "Down"},
           {"combo box", "Category"},
           {"combo box", "Unit"},
           {"push button", "Convert"},
           {"list item", "Length"},  // the category list's items
       }) {
    EXPECT_TRUE(Finds(kApp, role, name)) << role << " \"" << name << "\"";
  }
  // The quantity is a spin button with its value; a drop-down list's value is its chosen item.
  EXPECT_NE(TreeLine(kApp, "spin button", "Quantity").find("\t0.0"), std::string::npos)
      << TreeLine(kApp, "spin button", "Quantity");
  EXPECT_NE(TreeLine(kApp, "spin button", "Quantity").find("focused"), std::string::npos);
  EXPECT_EQ(Unnamed(kApp), std::vector<std::string>{}) << "objects a screen reader reads as nothing";
}

TEST_F(ConverterScreenReader, ConvertsThirtyFourCentimetresThroughTheBusAloneAndBackReturns) {
  ASSERT_NO_FATAL_FAILURE(ConvertThroughTheBus("34", "Length", "centimetres"));

  ASSERT_TRUE(Showing("frame", "Output Measurements")) << "the output window did not show";
  EXPECT_TRUE(Finds(kApp, "label", "The length 34 centimetres can also be expressed as the following:-"));
  EXPECT_EQ(Unnamed(kApp), std::vector<std::string>{}) << "objects a screen reader reads as nothing";
  // Every line, as the clipboard would hold it, in the window's order: "0.34 metres" among them.
  const std::vector<std::string> expected = KucLines({"34", "length", "centimetres"});
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Lines(Screen(kApp, {"items", "list", "Results"}).out), expected);
  const std::string metres = TreeLine(kApp, "list item", "0.34 metres");
  ASSERT_FALSE(metres.empty());
  EXPECT_NE(metres.find("selectable"), std::string::npos) << metres;
  EXPECT_NE(metres.find("selected"), std::string::npos) << "the keyboard's selection starts on the first line";

  // A line's default action copies it, as a click on its icon does.
  Do({"do", "list item", "1 ft 1.4 in"});
  std::string copied;
  EXPECT_TRUE(WaitFor([&] { return (copied = Clipboard()) == "1 ft 1.4 in"; }, std::chrono::seconds(10))) << copied;

  Do({"do", "push button", "Back"});
  EXPECT_TRUE(Showing("frame", "Enter Known Data")) << "Back did not return to the input window";
  EXPECT_NE(TreeLine(kApp, "spin button", "Quantity").find("\t34.0"), std::string::npos)
      << TreeLine(kApp, "spin button", "Quantity");
}

// The sentence above the results is rewritten for each conversion; the bus carries its new words to a
// screen reader as a change of the label's name.
TEST_F(ConverterScreenReader, TheNewResultSentenceReachesTheScreenReader) {
  Record("object:property-change:accessible-name");
  ASSERT_NO_FATAL_FAILURE(ConvertThroughTheBus("5", "Length", "centimetres"));
  ASSERT_TRUE(Showing("frame", "Output Measurements"));
  const std::string sentence = "The length 5 centimetres can also be expressed as the following:-";
  EXPECT_TRUE(Hears("object:property-change:accessible-name\tlabel\t" + sentence + "\t0")) << Heard();
}

// The window menu by its button's action, its entries by their keys: the About window is a dialog with
// its OK, and the preferences window a dialog whose buttons, pages, groups and fields all have names.
TEST_F(ConverterScreenReader, TheAboutAndPreferencesWindowsAreDialogsWithNamedControls) {
  // A popup menu is no window of the tree (a screen reader hears of it by its events): it is seen open
  // as one more window on the screen.
  const auto visibleWindows = [&] {
    const std::string ids = Run("/usr/bin/xdotool", {"search", "--onlyvisible", "--class", "."}).out;
    return std::count(ids.begin(), ids.end(), '\n');
  };
  const auto menuEntry = [&](const std::string& key) {
    const auto before = visibleWindows();
    Do({"do", "push button", "Window menu"});
    ASSERT_TRUE(WaitFor([&] { return visibleWindows() > before; })) << "the window menu did not open";
    Run("/usr/bin/xdotool", {"key", key});
  };
  menuEntry("a");
  ASSERT_TRUE(Showing("dialog", "Kavrin Unit Converter")) << "the About window did not show";
  EXPECT_TRUE(Finds(kApp, "push button", "OK"));
  EXPECT_TRUE(Finds(kApp, "push button", "Web site"));
  EXPECT_EQ(Unnamed(kApp), std::vector<std::string>{}) << "objects a screen reader reads as nothing";
  Do({"do", "push button", "OK"});
  EXPECT_TRUE(
      WaitFor([&] { return TreeLine(kApp, "dialog", "Kavrin Unit Converter").find("showing") == std::string::npos; },
              std::chrono::seconds(10)))
      << "OK did not close the About window";

  menuEntry("n");
  ASSERT_TRUE(Showing("dialog", "Program Configuration")) << "the preferences window did not show";
  // From the first tab stop (the General tab) Shift+Tab goes back to Cancel, then Save: each glyph
  // button is announced as it takes the keyboard, so a screen reader speaks "Save, push button".
  const ProcessResult heard = Screen(kApp, {"focus-after", "shift+Tab", "shift+Tab"});
  EXPECT_EQ(Lines(heard.out), (std::vector<std::string>{"push button\tCancel", "push button\tSave"})) << heard.err;
  EXPECT_NE(TreeLine(kApp, "push button", "Save").find("focused"), std::string::npos);
  for (const auto& [role, name] : std::vector<std::pair<std::string, std::string>>{
           {"push button", "Window menu"},
           {"push button", "Close"},
           {"page tab", "General"},
           {"page tab", "Advanced"},
           {"layered pane", "Pages"},
           {"panel", "General"},
           {"panel", "Advanced"},
           {"panel", "Interface Skin"},
           {"panel", "Conversion Data File"},
           {"panel", "Proxy Settings"},
           {"text", "Interface skin"},
           {"push button", "Choose skin"},
           {"push button", "Download"},
           {"text", "Proxy"},
           {"push button", "Detect proxy"},
           {"push button", "Help"},
           {"push button", "Save"},
           {"push button", "Cancel"},
           {"label", "The current data file was last updated on:-"},
           {"label", "[username:password@]proxy_address:port_number"},
       }) {
    EXPECT_TRUE(Finds(kApp, role, name)) << role << " \"" << name << "\"";
  }
  EXPECT_EQ(Unnamed(kApp), std::vector<std::string>{}) << "objects a screen reader reads as nothing";
  // The tab buttons are the pages' tabs: the shown page's selected, the other's by its action.
  EXPECT_TRUE(HasState(TreeLine(kApp, "page tab", "General"), "selected")) << TreeLine(kApp, "page tab", "General");
  EXPECT_FALSE(HasState(TreeLine(kApp, "page tab", "Advanced"), "selected"));
  Do({"do", "page tab", "Advanced"});
  EXPECT_TRUE(
      WaitFor([&] { return HasState(TreeLine(kApp, "page tab", "Advanced"), "selected"); }, std::chrono::seconds(10)))
      << TreeLine(kApp, "page tab", "Advanced");
  EXPECT_FALSE(HasState(TreeLine(kApp, "page tab", "General"), "selected"));
  EXPECT_TRUE(Showing("text", "Proxy")) << "the Advanced page did not show";
  Do({"do", "push button", "Cancel"});
  EXPECT_TRUE(
      WaitFor([&] { return TreeLine(kApp, "dialog", "Program Configuration").find("showing") == std::string::npos; },
              std::chrono::seconds(10)))
      << "Cancel did not close the preferences window";
}

// A message box is an alert named by its caption, its text a label, its buttons named push buttons; OK
// pressed by its action closes it, and the window it left is read as it stands (no data: disabled).
TEST_F(ConverterScreenReader, AMessageBoxIsAnAlertWithItsTextAndButtons) {
  converter_.reset();
  const std::filesystem::path folder = root_ / "program";
  std::filesystem::create_directories(folder);
  for (const char* name : {"Kavrin_UC.exe", "default.kcs", "kavrin_uc.hlp"}) {
    std::filesystem::copy_file(std::filesystem::path(kProgramFolder) / name, folder / name);
  }
  converter_ = std::make_unique<BackgroundProcess>((folder / "Kavrin_UC.exe").string(), std::vector<std::string>{},
                                                   Environment());
  ASSERT_TRUE(Finds(kApp, "alert", "Error")) << "the box for the missing data file is not on the bus";
  EXPECT_TRUE(Finds(kApp, "label",
                    "No data file can be found for Kavrin Unit Converter.  You will need to download a new one via "
                    "the Preferences dialog box, or contact Brevane New Media."));
  EXPECT_TRUE(Finds(kApp, "push button", "Help"));
  EXPECT_EQ(Unnamed(kApp), std::vector<std::string>{}) << "objects a screen reader reads as nothing";
  Do({"do", "push button", "OK"});
  EXPECT_TRUE(WaitFor([&] { return TreeLine(kApp, "alert", "Error").empty(); }, std::chrono::seconds(10)))
      << "OK did not close the box";
  ASSERT_TRUE(Showing("frame", "Enter Known Data"));
  for (const auto& [role, name] : std::vector<std::pair<std::string, std::string>>{
           {"spin button", "Quantity"}, {"combo box", "Category"}, {"combo box", "Unit"}, {"push button", "Convert"}}) {
    const std::string line = TreeLine(kApp, role, name);
    EXPECT_EQ(line.find("enabled"), std::string::npos) << line;
  }
}

// The help for the input window (F1) as a screen reader reads it: a window and a document named by the
// topic's title, the one focused object, the caret at the topic; Tab takes the keyboard to the topic's
// first link, announced as a link, and Return follows it to another topic, whose title the window takes.
TEST_F(ConverterScreenReader, TheHelpTopicIsADocumentNamedByItsTitleWhoseLinksTabReaches) {
  const std::string topic = "The input window (\"Enter Known Data\")";
  ASSERT_TRUE(WaitFor([&] { return Focused(kApp) == std::vector<std::string>{"spin button\tQuantity"}; }))
      << "the keyboard is not in the input window";
  Run("/usr/bin/xdotool", {"key", "F1"});
  ASSERT_TRUE(Showing("frame", topic)) << "the help did not open at the input window's topic";
  EXPECT_TRUE(Finds(kApp, "document frame", topic));
  EXPECT_TRUE(WaitFor([&] { return Focused(kApp) == std::vector<std::string>{"document frame\t" + topic}; }))
      << "the keyboard is not in the page: " << Focused(kApp).size();
  EXPECT_NE(TreeLine(kApp, "link", "output window"), "") << "the topic's links are the document's children";
  EXPECT_EQ(Unnamed(kApp), std::vector<std::string>{}) << "objects a screen reader reads as nothing";
  const std::vector<std::string> heard = Lines(Screen(kApp, {"focus-after", "Tab"}).out);
  ASSERT_EQ(heard.size(), 1u) << Screen(kApp, {"tree"}).out;
  EXPECT_EQ(heard[0], "link\toutput window") << "the topic's first link, not the page's";
  EXPECT_EQ(Focused(kApp), std::vector<std::string>{"link\toutput window"});
  Run("/usr/bin/xdotool", {"key", "Return"});
  EXPECT_TRUE(WaitFor([&] { return TreeLine(kApp, "frame", topic).empty(); })) << "Return did not follow the link";
  EXPECT_TRUE(Finds(kApp, "document frame", "The output window (\"Output Measurements\")"));
}

// The window menu opened by its button's action is the button's child, its first item the one focused,
// the button expanded; the About window it opens reads its picture's words as texts and starts on OK.
TEST_F(ConverterScreenReader, TheWindowMenuAndTheAboutWindowAreReadWithTheirItemsAndWords) {
  Do({"do", "push button", "Window menu"});
  ASSERT_TRUE(WaitFor([&] { return Focused(kApp) == std::vector<std::string>{"menu item\tHelp..."}; }))
      << "the menu did not open on its first item";
  EXPECT_TRUE(HasState(TreeLine(kApp, "push button", "Window menu"), "expanded"));
  for (const char* item : {"About...", "Register...", "Configure...", "Close"}) {
    EXPECT_TRUE(Finds(kApp, "menu item", item)) << item;
  }
  EXPECT_EQ(Unnamed(kApp), std::vector<std::string>{}) << "objects a screen reader reads as nothing";
  Run("/usr/bin/xdotool", {"key", "a"});
  ASSERT_TRUE(Showing("dialog", "Kavrin Unit Converter")) << "the About window did not show";
  EXPECT_TRUE(HasState(TreeLine(kApp, "push button", "Window menu"), "collapsed"));
  EXPECT_TRUE(WaitFor([&] { return Focused(kApp) == std::vector<std::string>{"push button\tOK"}; }))
      << "OK does not have the keyboard";
  for (const char* words : {"Kavrin Unit Converter", "Program and artwork: Brevane New Media",
                            "Provided as it is, without warranty of any kind."}) {
    EXPECT_TRUE(HasState(TreeLine(kApp, "label", words), "showing")) << words;
  }
  EXPECT_EQ(Unnamed(kApp), std::vector<std::string>{}) << "objects a screen reader reads as nothing";
  Run("/usr/bin/xdotool", {"key", "Return"});
  EXPECT_TRUE(WaitFor([&] {
    return TreeLine(kApp, "dialog", "Kavrin Unit Converter").find("showing") == std::string::npos;
  })) << "Enter on OK did not close the About window";
}

// A drop-down list opened by its action reads expanded, its open list its child named as it is, one of
// its items focused; closing it reads collapsed; neither announces the window again.
TEST_F(ConverterScreenReader, AnOpenDropDownListIsExpandedWithItsNamedListAndTheWindowIsNotAnnouncedAgain) {
  Record("object:state-changed:expanded,window:activate");
  Do({"do", "combo box", "Category"});
  EXPECT_TRUE(Hears("object:state-changed:expanded\tcombo box\tCategory\t1")) << Heard();
  EXPECT_TRUE(HasState(TreeLine(kApp, "combo box", "Category"), "expanded"));
  EXPECT_TRUE(HasState(TreeLine(kApp, "list", "Category"), "showing"));
  const std::vector<std::string> focused = Focused(kApp);
  ASSERT_EQ(focused.size(), 1u);
  EXPECT_TRUE(focused[0].starts_with("list item\t")) << focused[0];
  EXPECT_EQ(Unnamed(kApp), std::vector<std::string>{}) << "objects a screen reader reads as nothing";
  Run("/usr/bin/xdotool", {"key", "Escape"});
  EXPECT_TRUE(Hears("object:state-changed:expanded\tcombo box\tCategory\t0")) << Heard();
  EXPECT_TRUE(HasState(TreeLine(kApp, "combo box", "Category"), "collapsed"));
  EXPECT_EQ(Heard().find("window:activate"), std::string::npos) << Heard();
}

// The first conversion of 34 centimetres is announced though its sentence is the designed one; a copy,
// by the line's action or by Enter, is announced with its line; Page Down moves the selected line with
// the view, so that Enter copies a line that is shown.
TEST_F(ConverterScreenReader, TheFirstSentenceAndEveryCopyAreAnnouncedAndPageDownMovesTheSelection) {
  Record("object:property-change:accessible-name,object:announcement");
  ASSERT_NO_FATAL_FAILURE(ConvertThroughTheBus("34", "Length", "centimetres"));
  ASSERT_TRUE(Showing("frame", "Output Measurements"));
  const std::string sentence = "The length 34 centimetres can also be expressed as the following:-";
  EXPECT_TRUE(Hears("object:property-change:accessible-name\tlabel\t" + sentence + "\t0")) << Heard();
  const std::vector<std::string> lines = KucLines({"34", "length", "centimetres"});
  ASSERT_GT(lines.size(), 10u);
  EXPECT_TRUE(WaitFor([&] { return Focused(kApp) == std::vector<std::string>{"list item\t" + lines[0]}; }))
      << "the first line does not hold the focus";
  Do({"do", "list item", "0.34 metres"});
  EXPECT_TRUE(Hears("object:announcement\tlist\tResults\tCopied: 0.34 metres")) << Heard();
  Run("/usr/bin/xdotool", {"key", "Page_Down"});
  EXPECT_TRUE(WaitFor([&] { return HasState(TreeLine(kApp, "list item", lines[9]), "selected"); }))
      << TreeLine(kApp, "list item", lines[9]);
  EXPECT_EQ(Focused(kApp), std::vector<std::string>{"list item\t" + lines[9]});
  Run("/usr/bin/xdotool", {"key", "Return"});
  EXPECT_TRUE(Hears("object:announcement\tlist\tResults\tCopied: " + lines[9])) << Heard();
  std::string copied;
  EXPECT_TRUE(WaitFor([&] { return (copied = Clipboard()) == lines[9]; })) << copied;
}

}  // namespace
}  // namespace kuc::test
