// kuc-programs remove with hostile entries in the list of installed programs: a second entry under the
// product's display name (its key sorting first) and an uninstaller that is a symbolic link to a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/registry/registry.h"
#include "tests/platform/temporary_prefix.h"
#include "tests/support/process.h"
#include "tests/support/wait_for.h"

namespace kuc {
namespace {

namespace fs = std::filesystem;

const std::string kTool = std::string(KUC_TOOLS_DIR) + "/kuc-programs";
constexpr std::string_view kUninstallParent = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

// Builds a fresh prefix for each test, with three entries: the product, a decoy sharing its
// display name and a lone entry that also points at the link. The files "removed" and "pwned" on
// the drive tell afterwards which command ran.
class KucPrograms : public ::testing::Test {
 protected:
  KucPrograms() {
    fs::create_directories(Drive() / "Kavrin");
    fs::create_directories(Drive() / "Decoy");
    // The product's uninstaller: a program that leaves its arguments behind when it runs.
    const fs::path remover = Drive() / "Kavrin" / "Remover.exe";
    // The stream is a temporary, closed at the end of this statement, so the script is complete
    // before anything starts it.
    std::ofstream(remover) << "#!/bin/sh\necho \"$@\" > '" << (Drive() / "removed").string() << "'\n";
    fs::permissions(remover, fs::perms::owner_all);
    fs::create_symlink("/bin/sh", Drive() / "Decoy" / "sh.exe");

    // If the link were followed, the shell would run touch and leave "pwned" behind; its absence
    // is what the tests check.
    const std::string pwned = "C:\\Decoy\\sh.exe -c \"touch " + (Drive() / "pwned").string() + "\"";
    Entry("Kavrin Unit Converter 1.5", "Kavrin Unit Converter 1.5", "C:\\Kavrin\\Remover.exe \"Kavrin $(id)\"");
    // The name differs from the product's only in case, so a lookup by name finds both. The key
    // holds quotes, backquotes and an escape character to test how it is printed.
    Entry("!decoy \"$(id)\" `x` \x1b[2J", "KAVRIN UNIT CONVERTER 1.5", pwned);
    Entry("Linked", "Linked tool", pwned);
  }

  fs::path Drive() const { return fs::path(prefix_.Path()) / "drive_c"; }

  // A failed ASSERT leaves only this function, not the constructor, but GoogleTest then skips the
  // test's body.
  static void Entry(const std::string& key, const std::string& name, const std::string& command) {
    registry::Registry entry;
    entry.SetRoot(registry::RootKey::LocalMachine);
    ASSERT_TRUE(entry.OpenKey(std::string(kUninstallParent) + key, true));
    ASSERT_TRUE(entry.WriteString("DisplayName", name));
    ASSERT_TRUE(entry.WriteString("UninstallString", command));
  }

  test::TemporaryPrefix prefix_;
};

TEST_F(KucPrograms, AnAmbiguousNameStartsNothingAndListsTheKeysToChooseFrom) {
  const test::ProcessResult run = test::RunProcess(kTool, {"remove", "Kavrin Unit Converter 1.5"});
  EXPECT_EQ(run.status, 1);
  // Quotes within a key are printed with a backslash and the escape character as \x1b, so the
  // terminal gets no raw control character.
  EXPECT_EQ(run.err,
            "kuc-programs: 2 installed programs are called \"Kavrin Unit Converter 1.5\"; nothing was started. "
            "Choose one by its key with kuc-programs remove --key KEY:\n"
            "  \"!decoy \\\"$(id)\\\" `x` \\x1b[2J\"\n"
            "  \"Kavrin Unit Converter 1.5\"\n");
  EXPECT_FALSE(fs::exists(Drive() / "removed"));
  EXPECT_FALSE(fs::exists(Drive() / "pwned"));
}

TEST_F(KucPrograms, TheKeyChoosesTheProductsEntryAndStartsItsUninstaller) {
  // The key is typed in lower case and still matches. Keys tell the two entries apart where the
  // display name cannot.
  const test::ProcessResult run = test::RunProcess(kTool, {"remove", "--key", "kavrin unit converter 1.5"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The tool may return before the uninstaller has done its work, so the file is waited for.
  ASSERT_TRUE(test::WaitFor([&] { return fs::exists(Drive() / "removed"); }, std::chrono::seconds(20)));
  std::string arguments;
  // The shell creates the file empty before echo writes to it, so its existence is not enough: it
  // is read again until its first line has text.
  ASSERT_TRUE(test::WaitFor(
      [&] {
        std::getline(std::ifstream(Drive() / "removed"), arguments);
        return !arguments.empty();
      },
      std::chrono::seconds(20)));
  // The quotes of the command are gone and $(id) is still text, so no shell expanded the argument
  // on the way.
  EXPECT_EQ(arguments, "Kavrin $(id)");
  EXPECT_FALSE(fs::exists(Drive() / "pwned"));
}

TEST_F(KucPrograms, AnUninstallerThatIsALinkIsNeverStarted) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;
  };
  // A program that is found but refused gives 2; a failed lookup or wrong usage gives 1. "Linked
  // tool" is a display name whose key is "Linked", so --key does not find it.
  const std::vector<Case> cases = {
      {{"remove", "Linked tool"},
       2,
       "kuc-programs: \"C:\\\\Decoy\\\\sh.exe\" is not a program file (missing, or a link, a folder or a device); it "
       "is not started\n"},
      {{"remove", "--key", "!decoy \"$(id)\" `x` \x1b[2J"},
       2,
       "kuc-programs: \"C:\\\\Decoy\\\\sh.exe\" is not a program file (missing, or a link, a folder or a device); it "
       "is not started\n"},
      {{"remove", "--key", "Linked tool"}, 1, "kuc-programs: no installed program has the key \"Linked tool\"\n"},
      {{"remove", "Nothing"}, 1, "kuc-programs: no installed program is called \"Nothing\"\n"},
      {{"remove", "--key"}, 1, "usage: kuc-programs list | kuc-programs remove NAME | kuc-programs remove --key KEY\n"},
  };
  for (const Case& c : cases) {
    const test::ProcessResult run = test::RunProcess(kTool, c.arguments);
    EXPECT_EQ(run.status, c.status) << c.arguments.back();
    EXPECT_EQ(run.err, c.err) << c.arguments.back();
  }
  EXPECT_FALSE(fs::exists(Drive() / "pwned"));
}

}  // namespace
}  // namespace kuc
