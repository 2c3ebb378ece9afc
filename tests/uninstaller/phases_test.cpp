// The removal phases on a machine of the test's own: a prefix with its hives and drive C:, and the
// desktop's menu folders, with the product "installed" into C:\Program Files\Kavrin_UC.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/dde/dde_client.h"
#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"
#include "tests/platform/dde/menu_sandbox.h"
#include "tests/support/file_size_limit.h"
#include "uninstaller/removal_phases.h"

namespace kuc::uninstaller {
namespace {

namespace fs = std::filesystem;

constexpr const char* kGroup = "Kavrin Unit Converter v1.5";
// It ends in a backslash because file names are appended to it directly.
constexpr const char* kFolder = "C:\\Program Files\\Kavrin_UC\\";

// Every test gets a machine of its own with eight installed files and two registry keys, but no
// menu group: a test that needs one calls MakeGroup first. Run then does the whole removal and
// hands back the lines it reported, which the tests compare with the lists below in their exact
// order.
class Phases : public testing::Test {
 protected:
  // GroupsAsTheyStand also calls this again between its cases, to put back the files and keys that
  // the previous run removed.
  void SetUp() override {
    // As the installer leaves them: its own spelling of the names, which the list asks for in another case.
    for (const char* name : {"Kavrin_UC.exe", "kavrin_uc.hlp", "Datafile.kcd", "Default.kcs", "License.txt",
                             "Register.txt", "Breva_reg.exe", "Remover.exe"}) {
      machine_.MakeFile(std::string("Program Files/Kavrin_UC/") + name, "x");
    }
    WriteKey(registry::RootKey::CurrentUser, settings::kSettingsKey, "SkinName", "C:\\x.kcs");
    WriteKey(registry::RootKey::LocalMachine, settings::kUninstallKey, "DisplayName", "Kavrin Unit Converter 1.5");
  }

  // The key is created when it is missing. A failed ASSERT returns from this helper only, and the
  // test that called it goes on.
  static void WriteKey(registry::RootKey root, std::string_view key, std::string_view name, std::string_view value) {
    registry::Registry registry;
    registry.SetRoot(root);
    ASSERT_TRUE(registry.OpenKey(key, true));
    ASSERT_TRUE(registry.WriteString(name, value));
  }
  static bool KeyExists(registry::RootKey root, std::string_view key) {
    registry::Registry registry;
    registry.SetRoot(root);
    return registry.KeyExists(key);
  }

  // Sends one block of Program Manager commands, each ending in CR LF: the group first, then an
  // AddItem for each name. No items make an empty group, which is a case of its own below.
  void MakeGroup(const std::vector<std::string>& items) {
    std::string block = "[CreateGroup(\"" + std::string(kGroup) + "\", 0)]\r\n";
    for (const std::string& item : items) {
      // The empty fields between the item's name and its working folder are the icon's file and
      // index and the x and y position.
      block += "[AddItem(\"" + std::string(kFolder) + "Kavrin_UC.exe\",\"" + item + "\",,,,,\"" + kFolder + "\")]\r\n";
    }
    dde::TDdeClientConv dde;
    ASSERT_TRUE(dde.SetLink("PROGMAN", ""));
    ASSERT_TRUE(dde.ExecuteMacro(block, true));
  }
  // The group's name is itself the item asked for; an empty answer means that there is no such
  // group.
  bool GroupExists() {
    dde::TDdeClientConv dde;
    dde.SetLink("PROGMAN", "");
    return !dde.RequestData(kGroup).empty();
  }

  // Each run opens its own conversation with PROGMAN. A group of nullopt stands for an
  // installation whose group name is not known. The end state is checked with EXPECT, so the lines
  // are returned and compared even when it is wrong.
  std::vector<std::string> Run(std::optional<std::string> group, RemovalEnd expected) {
    dde::TDdeClientConv dde;
    dde.SetLink("PROGMAN", "");
    std::vector<std::string> lines;
    const RemovalEnd end =
        RunRemovalPhases({std::move(group), kFolder}, dde, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(end, expected);
    return lines;
  }
  // This is a Linux path, where case counts: the name must be spelled as the file was made,
  // "Datafile.kcd" and not "datafile.kcd" as the removal reports it. An empty name gives the
  // folder itself.
  fs::path Installed(const std::string& name) const {
    return fs::path(machine_.DriveC()) / "Program Files/Kavrin_UC" / name;
  }

  test::MenuSandbox machine_;
};

// The order is part of what is tested. The paths are in lower case though the files on the disk
// are not, and Remover.exe has no line because it stays. The blank line and the heading belong to
// the phase, and appear even when no file is left to delete.
const std::vector<std::string> kFileLines = {
    "",
    "Removing Program Files:-",
    "Deleted : c:\\program files\\kavrin_uc\\kavrin_uc.exe",
    "Deleted : c:\\program files\\kavrin_uc\\kavrin_uc.hlp",
    "Deleted : c:\\program files\\kavrin_uc\\datafile.kcd",
    "Deleted : c:\\program files\\kavrin_uc\\default.kcs",
    "Deleted : c:\\program files\\kavrin_uc\\license.txt",
    "Deleted : c:\\program files\\kavrin_uc\\register.txt",
    "Deleted : c:\\program files\\kavrin_uc\\breva_reg.exe",
};

// The first list is taken by value, so the shared constants stay as they are.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Unlike the other phases this one has no blank line before its heading, because it is the first.
// The user's settings go before the uninstall entry.
const std::vector<std::string> kRegistryLines = {
    "Removing Registry Data:-",
    "Removed : HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert",
    "Removed : ...\\CurrentVersion\\Uninstall\\Kavrin Unit Converter 1.5",
};

// SetUp makes no Update.pub, so the other tests cover an installation without one, which gets no
// line about it. Where it exists, it is the last file to go.
TEST_F(Phases, RemovesTheMakersKeyOfAnInstallationThatHasOne) {
  machine_.MakeFile("Program Files/Kavrin_UC/Update.pub", std::string(32, 'k'));
  const std::vector<std::string> lines = Run(std::nullopt, RemovalEnd::Complete);
  EXPECT_EQ(lines, Join(Join(kRegistryLines, kFileLines), {"Deleted : c:\\program files\\kavrin_uc\\update.pub"}));
  EXPECT_FALSE(fs::exists(Installed("Update.pub")));
}

TEST_F(Phases, RemovesTheOtherSkinsAfterTheProductsFilesAndBeforeTheKey) {
  for (const char* name : {"Night.kcs", "default@2x.kcs", "night@2X.kcs", "update.pub"}) {
    machine_.MakeFile(std::string("Program Files/Kavrin_UC/") + name, "skin");
  }
  machine_.MakeFile("Program Files/Kavrin_UC/mine@2x.kcs", "the user's own");
  const std::vector<std::string> lines = Run(std::nullopt, RemovalEnd::Complete);
  EXPECT_EQ(lines, Join(Join(kRegistryLines, kFileLines), {"Deleted : c:\\program files\\kavrin_uc\\night.kcs",
                                                           "Deleted : c:\\program files\\kavrin_uc\\default@2x.kcs",
                                                           "Deleted : c:\\program files\\kavrin_uc\\night@2x.kcs",
                                                           "Deleted : c:\\program files\\kavrin_uc\\update.pub"}));
  EXPECT_FALSE(fs::exists(Installed("Night.kcs")));
  EXPECT_FALSE(fs::exists(Installed("night@2X.kcs")));
  EXPECT_TRUE(fs::exists(Installed("mine@2x.kcs")));
}

TEST_F(Phases, RemovesKeysGroupAndFilesAndKeepsWhatTheUserAdded) {
  MakeGroup({"Kavrin Unit Converter", "Kavrin UC Help", "Register", "Program License"});
  machine_.MakeFile("Program Files/Kavrin_UC/my notes.txt", "mine");
  // Temporary files that writers killed before their rename left (an update, the installer): they go too,
  // silently; a file of the user's that only looks alike stays.
  for (const char* leftover : {".datafile.kcd.q3x0c9m2a7zz", ".Datafile.kcd.000000000000", ".Remover.exe.abcdefabcdef",
                               ".default.kcs.zzzzzzzzzzzz"}) {
    // A leftover is a dot, the name of a product file, another dot and twelve characters.
    // Remover.exe's own leftover goes as well, although Remover.exe itself stays. "my notes.txt"
    // is no product file, so its look-alike below is kept.
    machine_.MakeFile(std::string("Program Files/Kavrin_UC/") + leftover, "half");
  }
  machine_.MakeFile("Program Files/Kavrin_UC/.my notes.txt.q3x0c9m2a7zz", "mine");
  const std::vector<std::string> lines = Run(kGroup, RemovalEnd::Complete);
  // The full order of the phases: registry, menu group, files.
  EXPECT_EQ(lines, Join(Join(kRegistryLines, {"", "Removing Icons from Start Menu:-", "Removed : Program Group"}),
                        kFileLines));
  EXPECT_FALSE(KeyExists(registry::RootKey::CurrentUser, settings::kSettingsKey));
  EXPECT_FALSE(KeyExists(registry::RootKey::LocalMachine, settings::kUninstallKey));
  EXPECT_FALSE(GroupExists());
  EXPECT_TRUE(fs::exists(Installed("my notes.txt")));
  EXPECT_TRUE(fs::exists(Installed("Remover.exe")));  // left to the removal script
  EXPECT_FALSE(fs::exists(Installed("Kavrin_UC.exe")));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(Installed(""))) left.push_back(entry.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before comparing; by
  // byte value "." comes before "R" and "R" before "m".
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".my notes.txt.q3x0c9m2a7zz", "Remover.exe", "my notes.txt"}));

  // A second run finds nothing left: the headings only, and the complete state.
  EXPECT_EQ(Run(kGroup, RemovalEnd::Complete),
            (std::vector<std::string>{"Removing Registry Data:-", "", "Removing Program Files:-"}));
}

// The group is removed when it holds nothing but the product's own items, be it some of them or
// none. One foreign item keeps the whole group and reports a failure, yet the run still ends as
// Complete and the files are still deleted.
TEST_F(Phases, GroupsAsTheyStand) {
  const struct {
    std::vector<std::string> items;
    std::string line;
    bool groupStays;
  } cases[] = {
      {{"Register", "Program License"}, "Removed : Program Group", false},  // only some of the four
      {{}, "Removed : Program Group", false},                               // empty
      {{"Kavrin Unit Converter", "Solitaire"}, "Failed : Program Group", true},
  };
  for (const auto& c : cases) {
    SetUp();
    MakeGroup(c.items);
    const std::vector<std::string> lines = Run(kGroup, RemovalEnd::Complete);
    // Index 5 is the group's result: three registry lines take 0 to 2, the blank line is 3 and the
    // heading 4.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[5], c.line);
    EXPECT_EQ(GroupExists(), c.groupStays);
    EXPECT_FALSE(fs::exists(Installed("Kavrin_UC.exe")));  // the files go in every case
    // A group that stayed is deleted by hand, so that a case added after it starts without one.
    if (GroupExists()) {
      dde::TDdeClientConv dde;
      dde.SetLink("PROGMAN", "");
      dde.ExecuteMacro("[DeleteGroup(\"" + std::string(kGroup) + "\")]\r\n", true);
    }
  }
}

// Not even the heading of the group's phase appears: the file lines follow the registry lines
// directly.
TEST_F(Phases, WithoutTheGroupsNameTheGroupIsLeftAndSaidNothingOf) {
  MakeGroup({"Register"});
  EXPECT_EQ(Run(std::nullopt, RemovalEnd::Complete), Join(kRegistryLines, kFileLines));
  EXPECT_TRUE(GroupExists());
}

// A service that takes the conversation and answers requests but refuses every execute.
class RefusingService : public dde::DdeService {
 public:
  bool Connect(const std::string&) override { return true; }
  bool MakeReady() override { return true; }
  // Any request gets an answer that is not empty, so the group counts as present and the phase
  // goes on to the delete, which Execute then refuses.
  std::optional<std::string> Request(const std::string&, const std::string&) override {
    return "\"Kavrin Unit Converter v1.5\",0\r\n";
  }
  bool Execute(const std::string&, const std::string&) override { return false; }
};

// The refusing service stands in for PROGMAN only while this object lives. The last line must
// still be that of the last product file, which shows that the file phase ran to its end after the
// failure.
TEST_F(Phases, ADeleteThatCannotBeSentFailsTheGroupOnly) {
  const dde::ScopedService refusing("PROGMAN", std::make_shared<RefusingService>());
  const std::vector<std::string> lines = Run(kGroup, RemovalEnd::Complete);
  EXPECT_EQ(lines[5], "Failed : Program Group");
  EXPECT_EQ(lines.back(), kFileLines.back());
}

TEST_F(Phases, AFileThatCannotBeDeletedEndsTheFilePhase) {
  fs::remove(Installed("kavrin_uc.hlp"));  // missing: no line, no failure
  // Linux lets a read-only file be deleted if its folder can be written to. The failure expected
  // here therefore comes from the removal keeping the Windows rule, not from the system.
  fs::permissions(Installed("Datafile.kcd"), fs::perms::owner_read | fs::perms::group_read);  // read-only
  const std::vector<std::string> lines = Run(std::nullopt, RemovalEnd::FilesRemain);
  // No line for the missing help file stands between these, and the closing sentence follows the
  // first failure at once.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"Deleted : c:\\program files\\kavrin_uc\\kavrin_uc.exe",
                                      "Failed : c:\\program files\\kavrin_uc\\datafile.kcd",
                                      "Some files could not be removed!"}));
  EXPECT_TRUE(fs::exists(Installed("Default.kcs")));  // not tried after the failure
}

TEST_F(Phases, ARegistryKeyThatCannotBeDeletedStopsEverything) {
  // The hive cannot be saved: every write beyond a byte breaks the file-size limit.
  const std::vector<std::string> lines = [&] {
    // The limit lives only inside this lambda, so it is lifted again before the checks below run
    // and print. SetUp saved both keys before it began.
    const test::FileSizeLimit limit(1);
    return Run(kGroup, RemovalEnd::UninstallFailed);
  }();
  // The first key's failure ends the run: the second key, the group and the files are not tried,
  // and the checks below find the uninstall key and the program still there.
  EXPECT_EQ(lines, (std::vector<std::string>{"Removing Registry Data:-",
                                             "Failed : HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert",
                                             "Uninstall Failed!  Reboot and try again."}));
  EXPECT_TRUE(KeyExists(registry::RootKey::LocalMachine, settings::kUninstallKey));
  EXPECT_TRUE(fs::exists(Installed("Kavrin_UC.exe")));
}

}  // namespace
}  // namespace kuc::uninstaller
