/*
 * Drives the program-group service from the client's side of a DDE conversation: blocks of
 * bracketed commands go in through ExecuteMacro, and the replies of RequestData are compared with
 * the menu files on disk. The item "Groups" asks for the list of names, and a group's own name
 * asks for its header and items. The fixture gives each test empty XDG folders and a link to
 * PROGMAN, so a test starts with no groups. The tests that must fail compare the files before and
 * after, because a block has to be carried out whole or not at all.
 */
#include "platform/dde/program_groups.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dde/dde_client.h"
#include "tests/platform/dde/menu_sandbox.h"
#include "tests/support/program_group_block.h"

namespace kuc::dde {
namespace {

using test::InstallerBlock;

const std::string kGroup = "Kavrin Unit Converter v1.5";
const std::string kFolder = "C:\\Program Files\\Kavrin_UC";

// The sandbox is declared before the client, so the environment variables point into the temporary
// folder before the client is constructed and are put back only after it is gone.
struct ProgramGroups : ::testing::Test {
  test::MenuSandbox sandbox;
  TDdeClientConv DdeClient;

  // A fatal failure in SetUp keeps the test body from running, so the bodies can count on a live
  // link.
  void SetUp() override { ASSERT_TRUE(DdeClient.SetLink("PROGMAN", "")); }

  // Counts whatever lies directly in the folder, subfolders and pipes included. A missing folder
  // sets the error and gives 0, which is how a menu that was never written looks.
  std::size_t FilesIn(const std::string& folder) const {
    std::size_t count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      ++count;
    }
    return count;
  }
  // There is one entry file for each item, summed over all groups: the installer's block with its
  // four items gives 4.
  std::size_t Entries() const { return FilesIn(sandbox.Data() + "/applications"); }
};

// An unknown group is answered with an empty text, just like an empty list of groups.
TEST_F(ProgramGroups, NoGroupsMadeYet) {
  EXPECT_EQ(DdeClient.RequestData("Groups"), "");
  EXPECT_EQ(DdeClient.RequestData(kGroup), "");
}

TEST_F(ProgramGroups, TheInstallersGroupAsTheUninstallerReadsIt) {
  ASSERT_TRUE(DdeClient.ExecuteMacro(InstallerBlock(kGroup, kFolder), true));
  EXPECT_EQ(DdeClient.RequestData("Groups"), kGroup + "\r\n");
  // The group is asked for in another case, yet the header gives the name as it was created,
  // followed by the number of items. Each item line holds the name, the file and the working
  // folder, and the lines come sorted by name.
  EXPECT_EQ(
      DdeClient.RequestData("kavrin unit converter V1.5"),
      "\"Kavrin Unit Converter v1.5\",4\r\n"
      "\"Kavrin UC Help\",\"C:\\Program Files\\Kavrin_UC\\Kavrin_UC.hlp\",\"C:\\Program Files\\Kavrin_UC\"\r\n"
      "\"Kavrin Unit Converter\",\"C:\\Program Files\\Kavrin_UC\\Kavrin_UC.exe\",\"C:\\Program Files\\Kavrin_UC\"\r\n"
      "\"Program License\",\"C:\\Program Files\\Kavrin_UC\\license.txt\",\"C:\\Program Files\\Kavrin_UC\"\r\n"
      "\"Register\",\"C:\\Program Files\\Kavrin_UC\\Breva_reg.exe\",\"C:\\Program Files\\Kavrin_UC\"\r\n");
  EXPECT_EQ(Entries(), 4u);

  ASSERT_TRUE(DdeClient.ExecuteMacro("[DeleteGroup(\"" + kGroup + "\")]\r\n", true));
  EXPECT_EQ(DdeClient.RequestData("Groups"), "");
  EXPECT_EQ(DdeClient.RequestData(kGroup), "");
  // Only regular files are looked at here, so empty folders may stay behind after the delete.
  EXPECT_TRUE(sandbox.MenuFiles().empty());
}

TEST_F(ProgramGroups, AnEmptyGroupHasItsOwnLineOnly) {
  ASSERT_TRUE(DdeClient.ExecuteMacro("[CreateGroup(\"Tools\", 0)]\r\n", true));
  EXPECT_EQ(DdeClient.RequestData("Tools"), "\"Tools\",0\r\n");
  EXPECT_EQ(DdeClient.RequestData("Groups"), "Tools\r\n");
}

// Plain byte order would put both capitals first (Alpha, Caf\xE9, beta, gamma). The name with the
// byte E9 also has to come back unchanged.
TEST_F(ProgramGroups, GroupsAreListedInCaseInsensitiveOrder) {
  for (const std::string name : {"beta", "Alpha", "gamma", "Caf\xE9"}) {
    ASSERT_TRUE(DdeClient.ExecuteMacro("[CreateGroup(\"" + name + "\", 0)]\r\n", true));
  }
  EXPECT_EQ(DdeClient.RequestData("Groups"), "Alpha\r\nbeta\r\nCaf\xE9\r\ngamma\r\n");
}

TEST_F(ProgramGroups, InstallingAgainReplacesTheItemsAndAddsToAnExistingGroup) {
  ASSERT_TRUE(DdeClient.ExecuteMacro("[CreateGroup(\"" + kGroup +
                                         "\", 0)]\r\n"
                                         "[AddItem(\"C:\\Tools\\notes.txt\",\"Notes\",,,,,\"C:\\Tools\")]\r\n",
                                     true));
  ASSERT_TRUE(DdeClient.ExecuteMacro(InstallerBlock(kGroup, kFolder), true));
  // Both the group and its four items exist by now, under names that match without regard to case.
  // The items are replaced rather than doubled: Notes plus four makes 5, not 9. The folder ends in
  // a backslash this time, which must not be doubled in the item's path but stays in the working
  // folder.
  ASSERT_TRUE(DdeClient.ExecuteMacro(InstallerBlock("KAVRIN unit converter v1.5", "C:\\Kavrin\\"), true));
  EXPECT_EQ(DdeClient.RequestData("Groups"), kGroup + "\r\n");  // the name as first made
  const std::string reply = DdeClient.RequestData(kGroup);
  EXPECT_TRUE(reply.starts_with("\"Kavrin Unit Converter v1.5\",5\r\n")) << reply;
  EXPECT_NE(reply.find("\"Register\",\"C:\\Kavrin\\Breva_reg.exe\",\"C:\\Kavrin\\\"\r\n"), std::string::npos) << reply;
  EXPECT_NE(reply.find("\"Notes\","), std::string::npos);
  EXPECT_EQ(Entries(), 5u);
}

TEST_F(ProgramGroups, TheCurrentGroupCarriesOverToTheNextExecute) {
  ASSERT_TRUE(DdeClient.ExecuteMacro("[CreateGroup(\"A\", 0)]\r\n", true));
  // This block names no group. The item goes to the one made by the execute before it.
  ASSERT_TRUE(DdeClient.ExecuteMacro("[AddItem(\"C:\\a.exe\",\"First\",,,,,\"\")]\r\n", true));
  EXPECT_EQ(DdeClient.RequestData("A"), "\"A\",1\r\n\"First\",\"C:\\a.exe\",\"\"\r\n");
}

TEST_F(ProgramGroups, ARefusedBlockChangesNothing) {
  ASSERT_TRUE(DdeClient.ExecuteMacro(InstallerBlock(kGroup, kFolder), true));
  const auto before = sandbox.MenuFiles();
  // Each block begins with a command that would succeed alone, so a service that acted while
  // reading would leave a trace. The bad commands are, in order: deleting or showing a group that
  // is not there, adding an item when the block has just deleted the current group, a .bat file, a
  // path without a drive, a drive that does not exist, and a network path as working folder.
  const std::vector<std::string> refused = {
      // Parsed but not carried out: every command before the bad one is dropped as well.
      "[DeleteGroup(\"" + kGroup + "\")]\r\n[DeleteGroup(\"No such group\")]\r\n",
      "[CreateGroup(\"New\", 0)]\r\n[ShowGroup(\"Other\", 1)]\r\n",
      "[DeleteGroup(\"" + kGroup + "\")]\r\n[AddItem(\"C:\\x.exe\",\"X\",,,,,\"\")]\r\n",
      "[CreateGroup(\"New\", 0)]\r\n[AddItem(\"C:\\x.bat\",\"Script\",,,,,\"\")]\r\n",
      "[CreateGroup(\"New\", 0)]\r\n[AddItem(\"x.exe\",\"Relative\",,,,,\"\")]\r\n",
      "[CreateGroup(\"New\", 0)]\r\n[AddItem(\"Q:\\x.exe\",\"No drive Q\",,,,,\"\")]\r\n",
      "[CreateGroup(\"New\", 0)]\r\n[AddItem(\"C:\\x.exe\",\"X\",,,,,\"\\\\server\\share\")]\r\n",
      // Not parsed: an injected name.
      "[DeleteGroup(\"" + kGroup + "\")]\r\n[CreateGroup(\"A\")][DeleteGroup(\"B\", 0)]\r\n",
  };
  for (const std::string& block : refused) {
    EXPECT_FALSE(DdeClient.ExecuteMacro(block, true)) << block;
    EXPECT_EQ(sandbox.MenuFiles(), before) << block;
  }
  // ExecuteMacro only tells success from failure, so the service is called directly to see the
  // reason. The null is added as a character because one inside the literal would end the string
  // there.
  ProgramGroupService service;
  const auto refusal = service.Carry(std::string("[ShowGroup(\"Other\", 1)]\r\n") + '\0');
  ASSERT_FALSE(refusal);
  EXPECT_EQ(refusal.error(), "there is no group \"Other\"");
}

TEST_F(ProgramGroups, AFailedWriteIsAnExecuteThatDidNotStartAndLeavesTheOldMenu) {
  ASSERT_TRUE(DdeClient.ExecuteMacro("[CreateGroup(\"Old\", 0)]\r\n", true));
  const auto before = sandbox.MenuFiles();
  // A plain file where the merged-menu folder must be: the entries could be written, the menu not.
  std::filesystem::remove_all(sandbox.Config() + "/menus/applications-merged");
  std::ofstream(sandbox.Config() + "/menus/applications-merged") << "not a folder";
  EXPECT_FALSE(DdeClient.ExecuteMacro(InstallerBlock(kGroup, kFolder), true));
  EXPECT_EQ(Entries(), 0u);  // nothing new left behind
  // The group is still listed although its menu file was removed above, so the list does not
  // depend on that file.
  EXPECT_EQ(DdeClient.RequestData("Groups"), "Old\r\n");
}

TEST_F(ProgramGroups, AFailedWriteOverAnExistingGroupLeavesItsEntriesAsTheyWere) {
  ASSERT_TRUE(DdeClient.ExecuteMacro(InstallerBlock(kGroup, kFolder), true));
  const auto before = sandbox.MenuFiles();
  // The group's menu file cannot be replaced (a folder holds its name): the entries are written first.
  const std::string menus = sandbox.Config() + "/menus/applications-merged";
  // A folder with something in it can be neither overwritten by renaming a file onto it nor
  // removed by a plain remove.
  for (const auto& entry : std::filesystem::directory_iterator(menus)) {
    std::filesystem::remove(entry.path());
    std::filesystem::create_directories(entry.path() / "in the way");
  }
  // One item replaces an existing entry and the other is new, so undoing has to restore the first
  // and remove the second.
  EXPECT_FALSE(
      DdeClient.ExecuteMacro("[ShowGroup(\"" + kGroup +
                                 "\", 1)]\r\n"
                                 "[AddItem(\"C:\\Elsewhere\\Kavrin_UC.exe\",\"Kavrin Unit Converter\",,,,,\"\")]\r\n"
                                 "[AddItem(\"C:\\x.exe\",\"New item\",,,,,\"\")]\r\n",
                             true));
  auto after = sandbox.MenuFiles();
  for (const auto& [path, text] : before) {
    // The menu file under config/ was replaced by the test itself, so only the entries are
    // compared.
    if (!path.starts_with("data/")) continue;
    EXPECT_EQ(after[path], text) << path;
  }
  EXPECT_EQ(Entries(), 4u);
}

TEST_F(ProgramGroups, FoldersAndPipesNamedLikeMenuFilesAreNoGroupsOrItems) {
  ASSERT_TRUE(DdeClient.ExecuteMacro("[CreateGroup(\"Old\", 0)]\r\n[AddItem(\"C:\\x.exe\",\"X\",,,,,\"\")]\r\n", true));
  std::filesystem::create_directories(sandbox.Data() + "/desktop-directories/kavrin-folder.directory");
  const std::string applications = sandbox.Data() + "/applications/";
  for (const auto& entry : std::filesystem::directory_iterator(applications)) {
    // The part before the first underscore is shared by the group's entries, so the folder and
    // pipe below look like two more of its items. Opening a pipe for reading waits for a writer,
    // so a service that tried would hang here.
    const std::string stem = entry.path().filename().string().substr(0, entry.path().filename().string().find('_'));
    std::filesystem::create_directories(applications + stem + "_folder.desktop");
    ASSERT_EQ(::mkfifo((applications + stem + "_pipe.desktop").c_str(), 0600), 0);
    break;
  }
  EXPECT_EQ(DdeClient.RequestData("Groups"), "Old\r\n");
  EXPECT_EQ(DdeClient.RequestData("Old"), "\"Old\",1\r\n\"X\",\"C:\\x.exe\",\"\"\r\n");
}

TEST_F(ProgramGroups, DeleteAndMakeAgainInOneBlockLeavesOnlyTheNewItems) {
  ASSERT_TRUE(DdeClient.ExecuteMacro(InstallerBlock(kGroup, kFolder), true));
  ASSERT_TRUE(DdeClient.ExecuteMacro("[DeleteGroup(\"" + kGroup + "\")]\r\n[CreateGroup(\"" + kGroup +
                                         "\", 0)]\r\n[AddItem(\"C:\\a.exe\",\"A\",,,,,\"\")]\r\n",
                                     true));
  EXPECT_EQ(DdeClient.RequestData(kGroup), "\"Kavrin Unit Converter v1.5\",1\r\n\"A\",\"C:\\a.exe\",\"\"\r\n");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(ProgramGroups, FileNamesAreSafeAndStable) {
  const std::vector<std::string> names = {
      "../../etc/passwd",    "a/b", "$(touch x)", "`id`", "~root", "...", "\xE9\xE8", "100% & more; {x} ^@!#'",
      std::string(3000, 'n')};
  // Group and item get the same name, and the reply must return it byte for byte, whatever the
  // file is called.
  for (const std::string& name : names) {
    ASSERT_TRUE(DdeClient.ExecuteMacro("[CreateGroup(\"" + name +
                                           "\", 0)]\r\n"
                                           "[AddItem(\"C:\\a.exe\",\"" +
                                           name + "\",,,,,\"\")]\r\n",
                                       true))
        << name;
    EXPECT_EQ(DdeClient.RequestData(name), "\"" + name + "\",1\r\n\"" + name + "\",\"C:\\a.exe\",\"\"\r\n");
  }
  for (const auto& [path, text] : sandbox.MenuFiles()) {
    const std::string file = std::filesystem::path(path).filename().string();
    EXPECT_TRUE(file.starts_with("kavrin-")) << path;
    // The limit holds for the name of 3000 characters too, so file names cannot simply be the
    // group's name.
    EXPECT_LT(file.size(), 120u) << path;
    EXPECT_EQ(file.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_."), std::string::npos) << path;
    EXPECT_EQ(std::filesystem::path(path).parent_path().filename() == "applications" ||
                  std::filesystem::path(path).parent_path().filename() == "desktop-directories" ||
                  std::filesystem::path(path).parent_path().filename() == "applications-merged",
              true)
        << path;
  }
  // Each name makes three files: the item's entry, the group's directory file and its menu. Nine
  // names give 27, and two names sharing a file would give fewer.
  EXPECT_EQ(sandbox.MenuFiles().size(), 3 * names.size());
}

TEST_F(ProgramGroups, TopicsAndItemsItDoesNotKnow) {
  EXPECT_TRUE(DdeClient.SetLink("PROGMAN", "PROGMAN"));
  EXPECT_FALSE(DdeClient.SetLink("PROGMAN", "System"));
  // The refused topic is followed by a good link, so the empty replies below answer the items and
  // not a missing conversation.
  ASSERT_TRUE(DdeClient.SetLink("PROGMAN", ""));
  EXPECT_EQ(DdeClient.RequestData(""), "");
  EXPECT_EQ(DdeClient.RequestData("a\"b"), "");
}

}  // namespace
}  // namespace kuc::dde
