// The shell's open, with a recorder: what is opened, what is refused and with which number, and what a
// program or the browser would be started with.
#include "platform/shell/shell_open.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/platform/temporary_prefix.h"

namespace kuc::shell {
namespace {

// Each test runs in a prefix of its own with a recorder alive beside it, so an accepted open ends
// up in recorder_.starts instead of starting a program, the browser or the help viewer.
class ShellOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The stream behind Write creates a file without execute permission, so the mode is set
    // separately once the file is there.
    prefix_.Write("drive_c/Kavrin/Breva_reg.exe", "#!/bin/sh\n");
    ::chmod((Drive() + "/Kavrin/Breva_reg.exe").c_str(), 0755);
    prefix_.Write("drive_c/Kavrin/kavrin_uc.hlp", "<html></html>");
    prefix_.Write("drive_c/Kavrin/license.txt", "licence");
    SetHelpFileHandler([this](const std::string& file) { shownHelp_.push_back(file); });
  }
  // The handler holds a pointer to this fixture, so it must be taken away before the fixture is
  // destroyed; otherwise a later open of a help file could call into a dead object.
  void TearDown() override { SetHelpFileHandler(nullptr); }

  std::string Drive() const { return prefix_.Path() + "/drive_c"; }

  test::TemporaryPrefix prefix_;
  ShellRecorder recorder_;
  std::vector<std::string> shownHelp_;
};

struct RuleCase {
  const char* target;
  int result;
};

TEST_F(ShellOpenTest, RefusesWhatItDoesNotOpenWithThePlatformsNumbers) {
  // Neighbouring rows differ in one thing, so the number shows its cause: a missing file in an
  // existing folder gives kFileNotFound, while Breva_reg.exe under the missing folder Nowhere
  // gives kPathNotFound. The relative rows name a program that does exist, and license.txt exists
  // too, so neither is refused for being absent.
  const RuleCase cases[] = {
      {"C:\\Kavrin\\missing.exe", kFileNotFound},
      {"C:\\Nowhere\\Breva_reg.exe", kPathNotFound},
      {"Q:\\Kavrin\\Breva_reg.exe", kPathNotFound},  // a drive without a link
      {"C:\\Kavrin", kNoAssociation},                // a folder: no kind we open
      {"Breva_reg.exe", kFileNotFound},              // relative paths are not looked for anywhere
      {"Kavrin\\Breva_reg.exe", kFileNotFound},
      {"\\Kavrin\\Breva_reg.exe", kFileNotFound},
      {"C:Kavrin\\Breva_reg.exe", kFileNotFound},
      {"..\\Kavrin\\Breva_reg.exe", kFileNotFound},
      {"\\\\server\\share\\Breva_reg.exe", kFileNotFound},
      {"C:\\Kavrin\\missing.hlp", kFileNotFound},
      {"C:\\Kavrin\\license.txt", kNoAssociation},
      {"", kNoAssociation},
      {"file:///etc/passwd", kNoAssociation},
      {"file:///C:/Kavrin/Breva_reg.exe", kNoAssociation},
      {"javascript:alert(document.cookie)", kNoAssociation},
      {"JavaScript:alert(1)", kNoAssociation},
      {"ftp://ftp.kavrin.example/", kNoAssociation},
      {"mailto:sales@kavrin.example", kNoAssociation},
      {"http:relative/page", kNoAssociation},
      {"vbscript:msgbox", kNoAssociation},
      {"-http://www.kavrin.example/", kNoAssociation},
  };
  for (const RuleCase& c : cases) {
    EXPECT_EQ(ShellOpen(c.target, "", "", kShowNormal), c.result) << c.target;
  }
  // The recorder gathers over the whole loop, so one check here catches a start made by any row.
  EXPECT_TRUE(recorder_.starts.empty());
  EXPECT_TRUE(shownHelp_.empty());
}

TEST_F(ShellOpenTest, StartsOneOfOurProgramsInItsOwnFolderFoundWithoutRegardToCase) {
  // Windows' own convention for this call is that results above 32 mean success and lower ones are
  // error numbers.
  EXPECT_GT(ShellOpen("C:\\KAVRIN\\breva_reg.EXE", "", "", kShowNormal), 32);
  ASSERT_EQ(recorder_.starts.size(), 1u);
  const ShellStart& start = recorder_.starts[0];
  EXPECT_EQ(start.kind, ShellStart::Kind::Program);
  // The start carries the spelling on disk, not the one asked for: KAVRIN\breva_reg.EXE becomes
  // Kavrin/Breva_reg.exe.
  EXPECT_EQ(start.file, Drive() + "/Kavrin/Breva_reg.exe");
  EXPECT_TRUE(start.arguments.empty());
  // No working folder was given, so the program's own folder is used.
  EXPECT_EQ(start.workingFolder, Drive() + "/Kavrin");
  EXPECT_EQ(start.showCommand, kShowNormal);
}

TEST_F(ShellOpenTest, HandsAProgramItsParametersAndTheWorkingFolderAsked) {
  // The parameters arrive as single-byte Windows text and leave as UTF-8: the byte E9 becomes the
  // pair C3 A9. The quotes group the first argument and are dropped.
  EXPECT_EQ(ShellOpen("C:\\Kavrin\\Breva_reg.exe", "\"Kavrin Unit Converter v1.5\" caf\xE9", "C:\\", kShowNormal),
            kOpened);
  ASSERT_EQ(recorder_.starts.size(), 1u);
  EXPECT_EQ(recorder_.starts[0].arguments, (std::vector<std::string>{"Kavrin Unit Converter v1.5", "caf\xC3\xA9"}));
  EXPECT_EQ(recorder_.starts[0].workingFolder, Drive());

  EXPECT_EQ(ShellOpen("C:\\Kavrin\\Breva_reg.exe", "", "C:\\No such folder", kShowNormal), kPathNotFound);
  // The count is still 1 from the first open: a working folder that does not exist refuses the
  // start altogether, with no fallback to the program's folder.
  EXPECT_EQ(recorder_.starts.size(), 1u);
}

TEST_F(ShellOpenTest, OpensHttpAndHttpsAddressesInTheBrowserAsOneArgument) {
  const std::pair<const char*, const char*> addresses[] = {
      {"http://www.kavrin.example/", "http://www.kavrin.example/"},
      {"https://www.kavrin.example/order", "https://www.kavrin.example/order"},
      {"HTTPS://www.kavrin.example/Order", "https://www.kavrin.example/Order"},
      {"http://www.kavrin.example/a b;rm -rf ~|tee x&&$(id)`id`'\"\n>out",
       "http://www.kavrin.example/a b;rm -rf ~|tee x&&$(id)`id`'\"\n>out"},
      {"http://www.kavrin.example/caf\xE9", "http://www.kavrin.example/caf\xC3\xA9"},
      {"http://www.kavrin.example/setup.exe", "http://www.kavrin.example/setup.exe"},
  };
  for (const auto& [address, argument] : addresses) {
    // Without this, starts[0] would stay the first address's start and the size check would fail
    // from the second address on.
    recorder_.starts.clear();
    EXPECT_EQ(ShellOpen(address, "--new-window", "C:\\", kShowMaximized), kOpened) << address;
    ASSERT_EQ(recorder_.starts.size(), 1u) << address;
    const ShellStart& start = recorder_.starts[0];
    EXPECT_EQ(start.kind, ShellStart::Kind::WebAddress);
    EXPECT_EQ(start.file, "xdg-open");
    EXPECT_EQ(start.arguments, std::vector<std::string>{argument});  // parameters are not passed on
    EXPECT_EQ(start.showCommand, kShowMaximized);
  }
}

TEST_F(ShellOpenTest, ShowsAHelpFileThroughTheViewersHandler) {
  EXPECT_EQ(ShellOpen("C:\\Kavrin\\KAVRIN_UC.HLP", "", "C:\\Kavrin", kShowNormal), kOpened);
  ASSERT_EQ(recorder_.starts.size(), 1u);
  EXPECT_EQ(recorder_.starts[0].kind, ShellStart::Kind::HelpFile);
  // Unlike a program's path, the help file's is handed on as asked, in Windows form and in the
  // caller's capitals.
  EXPECT_EQ(recorder_.starts[0].file, "C:\\Kavrin\\KAVRIN_UC.HLP");
  EXPECT_TRUE(shownHelp_.empty());  // recorded, not shown

  // The file still exists, so the refusal that follows comes from the missing handler alone.
  SetHelpFileHandler(nullptr);
  EXPECT_EQ(ShellOpen("C:\\Kavrin\\kavrin_uc.hlp", "", "", kShowNormal), kNoAssociation);
}

// No fixture and so no recorder here: the handler is really called, and before ShellOpen returns,
// since the list is compared with no event loop run in between.
TEST(ShellOpenWithoutRecorder, CallsTheHelpHandlerWithTheHelpFile) {
  test::TemporaryPrefix prefix;
  prefix.Write("drive_c/Kavrin/kavrin_uc.hlp", "<html></html>");
  std::vector<std::string> shown;
  SetHelpFileHandler([&](const std::string& file) { shown.push_back(file); });
  EXPECT_EQ(ShellOpen("C:\\Kavrin\\kavrin_uc.hlp", "", "", kShowNormal), kOpened);
  // The handler refers to the local list, so it is removed before that list goes out of scope.
  SetHelpFileHandler(nullptr);
  EXPECT_EQ(shown, std::vector<std::string>{"C:\\Kavrin\\kavrin_uc.hlp"});
}

}  // namespace
}  // namespace kuc::shell
