// The installer, the ordering wizard and the uninstaller as a screen reader reads them, over a real
// accessibility bus: each window's controls found by role and name, pages moved through by the buttons'
// actions, the installer's summary and the uninstaller's progress lines read as list items.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <utility>

#include "tests/e2e/accessibility_bus.h"
#include "tests/support/wait_for.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;

using Controls = std::vector<std::pair<std::string, std::string>>;  // role, name

// One program at a time runs under the session. The helpers take the name it has on the bus, which
// in these tests is its file name without .exe: "Breva_reg", "install", "Remover".
class ProgramScreenReader : public AccessibilitySession {
 protected:
  // The program is ended first, while the session it is connected to still stands.
  void TearDown() override {
    program_.reset();
    AccessibilitySession::TearDown();
  }
  // A failed ASSERT here leaves only this helper, not the test that called it. Each test therefore
  // asserts next that the program's frame is on the bus.
  void Start(const std::string& program, const std::vector<std::string>& arguments = {}) {
    program_ = std::make_unique<BackgroundProcess>(program, arguments, Environment());
    ASSERT_TRUE(program_->Started());
  }
  // EXPECT rather than ASSERT, so one run reports every missing control. The second check covers
  // the whole program, not just the controls listed.
  void ExpectAll(const std::string& app, const Controls& controls) const {
    for (const auto& [role, name] : controls) EXPECT_TRUE(Finds(app, role, name)) << role << " \"" << name << "\"";
    // Compared with an empty list instead of tested with empty(), so that a failure prints the
    // objects found.
    EXPECT_EQ(Unnamed(app), std::vector<std::string>{}) << "objects a screen reader reads as nothing";
  }
  // Finding a page tab does not tell which page is up, since the tabs of the other pages are found
  // too. The state in the object's line does, and it is read afresh until it says "showing" or ten
  // seconds have passed.
  bool Showing(const std::string& app, const std::string& role, const std::string& name) const {
    return WaitFor([&] { return TreeLine(app, role, name).find("showing") != std::string::npos; },
                   std::chrono::seconds(10));
  }
  // Works the button through its accessible action, without pointer or keys. Only the tool's exit
  // status is checked here; the caller has to look for the effect.
  void Press(const std::string& app, const std::string& name) const {
    const ProcessResult pressed = Screen(app, {"do", "push button", name});
    EXPECT_EQ(pressed.status, 0) << pressed.err;
  }

  std::unique_ptr<BackgroundProcess> program_;
};

TEST_F(ProgramScreenReader, TheOrderingWizardsFieldsAreNamedByTheirLabels) {
  Start(std::string(KUC_PROGRAM_DIR) + "/Breva_reg.exe");
  const std::string app = "Breva_reg";
  ASSERT_TRUE(Finds(app, "frame", "Brevane Media Ordering Wizard")) << "the wizard is not on the bus";
  ExpectAll(app, {{"push button", "Done"},
                  {"push button", "< Back"},
                  {"push button", "Next >"},
                  {"page tab list", "Pages"},
                  {"page tab", "Front"},
                  {"page tab", "Product"},
                  {"page tab", "Contact Details"},
                  {"page tab", "Payment"},
                  {"page tab", "Final"},
                  {"panel", "Product Selection"},
                  {"combo box", "Product"},
                  {"list item", "Kavrin Unit Converter"},
                  {"text", "Quantity"},
                  {"push button", "Up"},
                  {"combo box", "Country"},
                  {"list item", "United Kingdom"},
                  {"check box", "Use non UK Currency"},
                  {"text", "Full Name"},
                  {"text", "E-Mail"},
                  {"text", "Street Address"},
                  {"text", "Zip/Postal Code"},
                  {"text", "Daytime Phone Number"},
                  {"combo box", "Payment Type"},
                  {"combo box", "Shipping Method"},
                  {"text", "Shipping Address"},
                  {"list", "Other"},
                  {"label", "Product Name"}});
  EXPECT_TRUE(Showing(app, "page tab", "Product")) << "the wizard opens on its Product page";
  Press(app, "Next >");
  EXPECT_TRUE(Showing(app, "page tab", "Contact Details"));
  Press(app, "< Back");
  // A button's press action animates its click for 100 ms: a second press before the first has taken
  // effect would be lost.
  EXPECT_TRUE(Showing(app, "page tab", "Product"));
  Press(app, "< Back");
  EXPECT_TRUE(Showing(app, "page tab", "Front"));
}

// Stops at the Summary page without a further Next, so the overall bar must still stand at zero.
// The tab before "0.0 of 100.0" ties the match to the start of the value: "10.0 of 100.0" would
// not pass.
TEST_F(ProgramScreenReader, TheInstallersPagesFieldsSummaryAndProgressBarsAreNamed) {
  Start(KUC_MEDIUM_DIR "/install.exe");
  const std::string app = "install";
  ASSERT_TRUE(Finds(app, "frame", "Kavrin Unit Converter v1.5 Installer")) << "the installer is not on the bus";
  ExpectAll(app, {{"push button", "Next >"},
                  {"push button", "Cancel"},
                  {"page tab", "Intro"},
                  {"label", "Collect installation details"},
                  {"text", "Destination Path"},
                  {"list", "Directories"},
                  {"combo box", "Drives"},
                  {"check box", "Create Icons"},
                  {"text", "Group Name"},
                  {"list", "Existing Groups"},
                  {"list", "Summary"},
                  {"panel", "Installation Progress"},
                  {"progress bar", "Installation Progress"},
                  {"progress bar", "Step Progress"},
                  {"push button", "Launch Program..."}});
  EXPECT_TRUE(Showing(app, "page tab", "Intro"));
  Press(app, "Next >");
  // ASSERT from here on: if a page did not come, the next press would act on the wrong one.
  ASSERT_TRUE(Showing(app, "page tab", "Folder"));
  Press(app, "Next >");  // the proposed folder, which does not exist yet
  ASSERT_TRUE(Showing(app, "page tab", "Icons"));
  Press(app, "Next >");
  ASSERT_TRUE(Showing(app, "page tab", "Summary"));
  // The summary's lines as list items, its headings read without their drawing mark.
  EXPECT_TRUE(Finds(app, "list item", "Installation Directory"));
  EXPECT_TRUE(Finds(app, "list item", "Program Manager Icons"));
  // No field was changed on the way, so this is the group name the installer itself proposes.
  EXPECT_TRUE(Finds(app, "list item", "Folder Name : Kavrin Unit Converter v1.5"));
  // The progress bars carry their value.
  EXPECT_NE(TreeLine(app, "progress bar", "Installation Progress").find("\t0.0 of 100.0"), std::string::npos)
      << TreeLine(app, "progress bar", "Installation Progress");
}

// The uninstaller runs from a folder of its own with nothing installed: its progress lines are read as
// the items of the list its label names, and Finish is a named button.
TEST_F(ProgramScreenReader, TheUninstallersProgressLinesAreListItems) {
  const fs::path folder = root_ / "prefix" / "drive_c" / "Kavrin";
  fs::create_directories(folder);
  fs::copy_file(fs::path(KUC_PROGRAM_DIR) / "Remover.exe", folder / "Remover.exe");
  Start((folder / "Remover.exe").string(), {"Kavrin Unit Converter v1.5"});
  const std::string app = "Remover";
  ASSERT_TRUE(Finds(app, "frame", "Uninstalling....")) << "the uninstaller is not on the bus";
  ExpectAll(app, {{"label", "Progress:-"},
                  {"list", "Progress"},
                  {"list item", "Removing Registry Data:-"},
                  {"list item", "Removing Program Files:-"},
                  {"push button", "Finish..."}});
  EXPECT_TRUE(WaitFor([&] { return TreeLine(app, "push button", "Finish...").find("enabled") != std::string::npos; },
                      std::chrono::seconds(20)))
      << "Finish was not enabled";
  // The blank line between the phases is read as a separator, not as an empty item the keyboard stops on.
  EXPECT_NE(TreeLine(app, "separator", "").find("showing"), std::string::npos);
  EXPECT_EQ(Focused(app), std::vector<std::string>{"push button\tFinish..."});
}

// A wizard as a screen reader goes through it: on every page the shown page's tab is selected, the page's
// text is its description, exactly one object holds the focus (the page's first control, or the default
// button where it has none) and nothing reads as nothing. Its menu entries are kept in a folder of the
// test, and it finds no printer.
class WizardScreenReader : public ProgramScreenReader {
 protected:
  void SetUp() override {
    KeepUserFilesIn(root_.Path());
    ProgramScreenReader::SetUp();
  }
  std::map<std::string, std::string> Environment() const override {
    std::map<std::string, std::string> environment = ProgramScreenReader::Environment();
    environment["CUPS_SERVER"] = (root_ / "no-printing-here").string();  // no printer: the wizard says so
    return environment;
  }
  // The page is shown, its tab selected, and the keyboard on the object named.
  void ExpectPage(const std::string& app, const std::string& page, const std::string& focused) const {
    ASSERT_TRUE(Showing(app, "page tab", page)) << page;
    EXPECT_NE(TreeLine(app, "page tab", page).find("selected"), std::string::npos) << TreeLine(app, "page tab", page);
    EXPECT_TRUE(WaitFor([&] { return Focused(app) == std::vector<std::string>{focused}; }, std::chrono::seconds(10)))
        << page << ": " << ::testing::PrintToString(Focused(app));
    EXPECT_EQ(Unnamed(app), std::vector<std::string>{}) << page << ": objects a screen reader reads as nothing";
  }
};

TEST_F(WizardScreenReader, EveryInstallerPageIsSelectedDescribedAndHasTheKeyboard) {
  Start(KUC_MEDIUM_DIR "/install.exe");
  const std::string app = "install";
  ASSERT_TRUE(Finds(app, "frame", "Kavrin Unit Converter v1.5 Installer")) << "the installer is not on the bus";
  ExpectPage(app, "Intro", "push button\tNext >");
  EXPECT_TRUE(Description(app, "page tab", "Intro").starts_with("Welcome to the Kavrin Unit Converter installation"))
      << Description(app, "page tab", "Intro");
  Press(app, "Next >");
  ExpectPage(app, "Folder", "text\tDestination Path");
  EXPECT_EQ(Description(app, "page tab", "Folder"), "Specify a destination directory for the application.");
  EXPECT_EQ(Description(app, "list item", "C:\\"), "level 1") << "a folder's depth is said, not spaced";
  Press(app, "Next >");
  ExpectPage(app, "Icons", "check box\tCreate Icons");
  Press(app, "Next >");
  ExpectPage(app, "Summary", "list\tSummary");
  Press(app, "Next >");  // the installation
  ExpectPage(app, "Complete", "push button\tDone");
  EXPECT_TRUE(Description(app, "page tab", "Complete").starts_with("Congratulations!"))
      << Description(app, "page tab", "Complete");
}

TEST_F(WizardScreenReader, EveryOrderingPageIsSelectedAndHasTheKeyboardItsWantedFieldsRequired) {
  Start(std::string(KUC_PROGRAM_DIR) + "/Breva_reg.exe");
  const std::string app = "Breva_reg";
  ASSERT_TRUE(Finds(app, "frame", "Brevane Media Ordering Wizard")) << "the wizard is not on the bus";
  ExpectPage(app, "Product", "text\tProduct");
  EXPECT_NE(Description(app, "page tab", "Product").find("Currency Information"), std::string::npos);
  Press(app, "Next >");
  ExpectPage(app, "Contact Details", "text\tFull Name");
  // The fields marked red are required until filled; the phone number is never wanted.
  EXPECT_EQ(Description(app, "text", "Full Name"), "required");
  EXPECT_EQ(Description(app, "text", "Zip/Postal Code"), "required");
  EXPECT_EQ(Description(app, "text", "Daytime Phone Number"), "");
  ASSERT_EQ(Screen(app, {"set-text", "text", "Full Name", "Ann O'Neil"}).status, 0);
  Run("/usr/bin/xdotool", {"key", "Tab"});  // leaving the field checks it
  EXPECT_TRUE(WaitFor([&] { return Description(app, "text", "Full Name").empty(); }, std::chrono::seconds(10)))
      << Description(app, "text", "Full Name");
  EXPECT_EQ(Focused(app), std::vector<std::string>{"text\tE-Mail"});
  Press(app, "Next >");
  ExpectPage(app, "Payment", "combo box\tPayment Type");
  Press(app, "Next >");
  ExpectPage(app, "Final", "text\tShipping Address");
  for (const char* group : {"Shipping Address", "Other", "Order"}) {
    EXPECT_TRUE(Finds(app, "panel", group)) << group;
  }
  EXPECT_TRUE(Finds(app, "list item", "Payment Type")) << "a heading read without its drawing mark";
  // The printer's message: an alert with one focused object, its OK.
  Press(app, "Print");
  ASSERT_TRUE(Finds(app, "alert", "Error")) << "no message about the printer";
  EXPECT_TRUE(WaitFor([&] { return Focused(app) == std::vector<std::string>{"push button\tOK"}; }))
      << ::testing::PrintToString(Focused(app));
  EXPECT_EQ(Unnamed(app), std::vector<std::string>{}) << "objects a screen reader reads as nothing";
}

}  // namespace
}  // namespace kuc::test
