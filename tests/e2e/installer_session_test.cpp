// The installer in a real X session (Xvfb, no window manager): build/medium/install.exe started as it
// stands, Enter pressed through its pages as a user would, and the converter then started from the menu
// entry the installation made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <tuple>

#include "tests/support/file_contents.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/x_session.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;

// The first result line of a conversion, as the build's kuc gives it.
std::string FirstLine(const std::vector<std::string>& arguments) {
  std::istringstream lines(RunProcess(std::string(KUC_PROGRAM_DIR) + "/kuc", arguments).out);
  std::string sentence, line;
  std::getline(lines, sentence);
  std::getline(lines, line);
  return line;
}

class InstallerSession : public XSessionTest {
 protected:
  void SetUp() override {
    XSessionTest::SetUp();
    if (HasFatalFailure()) return;
    KeepUserFilesIn(root_.Path());
  }
  void TearDown() override {
    converter_.reset();
    installer_.reset();
    XSessionTest::TearDown();
  }

  void Key(const std::string& window, const std::string& key) const {
    Run("/usr/bin/xdotool", {"windowfocus", window});
    Run("/usr/bin/xdotool", {"key", "--clearmodifiers", key});
  }
  std::vector<fs::path> MenuEntries() const {
    std::vector<fs::path> entries;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_ / "xdg-data", error)) {
      if (entry.path().extension() == ".desktop") entries.push_back(entry.path());
    }
    return entries;
  }
  std::optional<fs::path> ConverterEntry() const {
    for (const fs::path& entry : MenuEntries()) {
      if (ReadText(entry).find("Name=Kavrin Unit Converter\n") != std::string::npos) return entry;
    }
    return std::nullopt;
  }

  const TemporaryFolder root_{"kuc-install-session"};
  std::unique_ptr<BackgroundProcess> installer_;
  std::unique_ptr<BackgroundProcess> converter_;
};

TEST_F(InstallerSession, EnterThroughThePagesInstallsTheConverterIntoTheMenu) {
  installer_ =
      std::make_unique<BackgroundProcess>(KUC_MEDIUM_DIR "/install.exe", std::vector<std::string>{}, Environment());
  const std::optional<std::string> wizard = WindowNamed("Kavrin Unit Converter v1.5 Installer");
  ASSERT_TRUE(wizard) << "the wizard did not appear";
  // A window class of its own, so that a task bar does not group it with the converter.
  EXPECT_EQ(Run("/usr/bin/xprop", {"-id", *wizard, "WM_CLASS"}).out, "WM_CLASS(STRING) = \"install\", \"install\"\n");
  // Each Enter is taken in before the next is pressed: the wizard then shows another page, whose top
  // lines (above any edit box) differ from the last one's.
  const auto pageTop = [&] { return PictureDigest(*wizard, 152, 8, 299, 40); };
  const auto cancelButton = [&] { return PictureDigest(*wizard, 376, 246, 75, 25); };
  const std::string cancelEnabled = cancelButton();
  for (int page = 0; page < 4; ++page) {
    const std::string shown = pageTop();
    Key(*wizard, "Return");
    ASSERT_TRUE(WaitFor([&] { return pageTop() != shown; })) << "Enter did not leave page " << page;
  }
  ASSERT_TRUE(WaitFor([&] { return ConverterEntry().has_value(); })) << "no menu entry for the converter";
  EXPECT_EQ(MenuEntries().size(), 4u);
  // Cancel is greyed once the installation has ended and Done has the keyboard.
  ASSERT_TRUE(WaitFor([&] { return cancelButton() != cancelEnabled; })) << "the installation did not end";
  Key(*wizard, "Return");  // Done
  EXPECT_TRUE(WaitFor([&] { return !installer_->Running(); })) << "the installer did not end";

  // The converter from its menu entry, converting 34 cm.
  // gio starts the entry's program and ends; the program goes on beside the test until the display ends.
  BackgroundProcess launcher("/usr/bin/gio", {"launch", ConverterEntry()->string()}, Environment());
  ASSERT_TRUE(launcher.Started());
  const std::optional<std::string> input = WindowNamed("Enter Known Data");
  ASSERT_TRUE(input) << "the installed converter did not start";
  EXPECT_EQ(Run("/usr/bin/xprop", {"-id", *input, "WM_CLASS"}).out,
            "WM_CLASS(STRING) = \"Kavrin_UC\", \"Kavrin_UC\"\n");
  ASSERT_TRUE(ChooseCategoryAndUnit(*input, "Length", "centimetres")) << "the lists did not take 34 cm's units";
  const std::optional<std::string> output = ConvertByMouse(*input, "34");
  ASSERT_TRUE(output) << "the output window did not appear";
  const auto [ox, oy] = Place(*output);
  Click(ox + 8 + 5, oy + 57 + 2 + 6);
  std::string copied;
  ASSERT_TRUE(WaitFor([&] { return !(copied = Clipboard()).empty(); })) << "nothing reached the clipboard";
  EXPECT_EQ(copied, FirstLine({"convert", "--clipboard", "34", "Length", "centimetres"}));
}

}  // namespace
}  // namespace kuc::test
