// The drives, folder entries and masks the file-system controls show, and the current folder per drive.
#include "platform/files/folder_listing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/temporary_prefix.h"

namespace kuc::files {
namespace {

namespace fs = std::filesystem;

TEST(FolderListing, ListsTheDrivesOfThePrefix) {
  test::TemporaryPrefix prefix;
  // C and Z are there without the test making any link.
  EXPECT_EQ(DriveLetters(), (std::vector<char>{'C', 'Z'}));
  fs::create_directories(prefix.Path() + "/stick");
  fs::create_directories(prefix.Path() + "/dosdevices");
  fs::create_symlink(prefix.Path() + "/stick", prefix.Path() + "/dosdevices/e:");
  // A link whose target is missing gives no drive, so Q stays out of the list below while E
  // appears.
  fs::create_symlink(prefix.Path() + "/nowhere", prefix.Path() + "/dosdevices/q:");  // leads nowhere
  EXPECT_EQ(DriveLetters(), (std::vector<char>{'C', 'E', 'Z'}));
}

TEST(FolderListing, ListsFoldersAndFilesInCaseInsensitiveOrder) {
  test::TemporaryPrefix prefix;
  for (const char* file : {"b.txt", "A.TXT", "c.kc_"}) prefix.Write(std::string("drive_c/Medium/") + file, "x");
  fs::create_directories(prefix.Path() + "/drive_c/Medium/zeta");
  fs::create_directories(prefix.Path() + "/drive_c/Medium/Alpha");
  // The folder is Medium on disk and is found in another case. Names come back as they are on
  // disk, folders apart from files.
  const FolderEntries entries = ListFolder("C:\\MEDIUM");
  EXPECT_EQ(entries.folders, (std::vector<std::string>{"Alpha", "zeta"}));
  EXPECT_EQ(entries.files, (std::vector<std::string>{"A.TXT", "b.txt", "c.kc_"}));
  // A missing folder and a network path both give empty lists, not an error.
  EXPECT_TRUE(ListFolder("C:\\Not there").files.empty());
  EXPECT_TRUE(ListFolder("\\\\server\\share").folders.empty());
}

TEST(FolderListing, MatchesMasksWithoutRegardToCase) {
  struct Row {
    const char* name;
    const char* mask;
    bool matches;
  };
  // A star stands for any run of characters, even none: in "a*c*" the first takes "b" and the
  // second nothing. A question mark takes exactly one, and a semicolon separates masks of which
  // one has to match. An empty mask matches no name here.
  const Row rows[] = {
      {"Default.kc_", "default.KC_", true},
      {"Default.kc_", "Default.kc", false},
      {"a.txt", "*.*", true},
      {"a.txt", "*.TXT", true},
      {"a.txt", "?.txt", true},
      {"ab.txt", "?.txt", false},
      {"a.txt", "*.exe;*.txt", true},
      {"abc", "a*c*", true},
      {"abc", "a*d", false},
      {"", "*", true},
      {"x", "", false},
  };
  for (const Row& row : rows) EXPECT_EQ(MatchesMask(row.name, row.mask), row.matches) << row.name << " " << row.mask;
  // Many stars against a long name end at once.
  EXPECT_FALSE(MatchesMask(std::string(5000, 'a'), std::string(50, '*') + "b"));
}

// The drive letter comes back as a capital, and a drive given without a folder, or never set,
// answers with its root.
TEST(FolderListing, KeepsACurrentFolderPerDrive) {
  SetCurrentFolder("c:\\Program Files");
  SetCurrentFolder("Z:");
  EXPECT_EQ(CurrentFolderOn('c'), "C:\\Program Files");
  EXPECT_EQ(CurrentFolderOn('Z'), "Z:\\");
  EXPECT_EQ(CurrentFolderOn('K'), "K:\\");
  // The current folders outlive the call that set them, so C: is put back to its root for whatever
  // runs next in this process.
  SetCurrentFolder("C:\\");
}

}  // namespace
}  // namespace kuc::files
