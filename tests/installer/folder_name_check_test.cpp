// The Folder page's check, as a table of what the user types and what the check makes of it, in a prefix
// of the test's own (C: is its drive_c, which holds "Program Files" and "Data").
#include "installer/folder_name_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "installer/installer_texts.h"
#include "installer/replace_text.h"
#include "platform/files/folder_listing.h"
#include "tests/platform/temporary_prefix.h"

namespace kuc::installer {
namespace {

namespace fs = std::filesystem;

class FolderNameCheck : public testing::Test {
 protected:
  FolderNameCheck() {
    fs::create_directories(prefix_.Path() + "/drive_c/Program Files");
    fs::create_directories(prefix_.Path() + "/drive_c/Data");
    files::SetCurrentFolder("C:\\");
  }
  test::TemporaryPrefix prefix_;
};

struct Row {
  const char* typed;
  const char* listFolder;  // the folder list's folder on drive C
  const char* candidate;   // empty: refused
  const char* message;     // the refusal's message
  bool exists = false;
};

std::string Repeat(char c, std::size_t n) { return std::string(n, c); }

// The refusal of a typed name as a value, so that a name the check takes fails the test instead of ending it.
std::optional<FolderRefusal> RefusalOf(const std::string& typed) { return CheckFolderName(typed, {}).refusal; }
std::string MessageOf(const std::string& typed) {
  const std::optional<FolderRefusal> refusal = RefusalOf(typed);
  return refusal ? refusal->message : "(accepted)";
}
std::optional<RefusalBox> BoxOf(const std::string& typed) {
  const std::optional<FolderRefusal> refusal = RefusalOf(typed);
  return refusal ? std::optional(refusal->box) : std::nullopt;
}

TEST_F(FolderNameCheck, NormalisesOrRefusesTheTypedFolder) {
  const std::string invalid(texts::kInvalidDirectory);
  const std::string badDrive(texts::kInvalidDrive);
  const Row rows[] = {
      {"c:\\Program Files\\Kavrin_UC", "C:\\", "C:\\Program Files\\Kavrin_UC", ""},
      {"C:/Temp", "C:\\", "", "The specied folder is invalid as the character / is not allowed."},
      {"C:\\a*b\\c?d*", "C:\\", "", "The specified folder is invalid as the characters * and ? are not allowed."},
      {"a*b?c/d*", "C:\\", "", "The specified folder is invalid as the characters *, ? and / are not allowed."},
      {"..\\Tools", "C:\\Program Files", "C:\\Tools", ""},
      {"Sub", "C:\\Program Files", "C:\\Program Files\\Sub", ""},
      {"", "C:\\Program Files", "C:\\Program Files\\", "", true},
      {"C:\\Data\\.\\New", "C:\\", "C:\\Data\\New", ""},
      {"C:\\Data\\.\\.\\New", "C:\\", "C:\\Data\\New", ""},
      {"C:\\A\\B\\..", "C:\\", "C:\\A\\", ""},
      {"C:\\A\\B\\..\\..\\C", "C:\\", "C:\\C", ""},
      {"Q:\\X", "C:\\", "", badDrive.c_str()},
      {"C:\\", "C:\\Program Files", "C:\\", "", true},
      {"\\", "C:\\Program Files", "C:\\", "", true},
      {"C:\\\\\\Data\\\\", "C:\\", "C:\\Data\\", "", true},
      // Below a drive's root a ".." has nothing to leave: the step is dropped.
      {"C:\\..\\X", "C:\\", "C:\\X", ""},
      {"C:\\..\\..\\Data", "C:\\", "C:\\Data", "", true},
      // A network path is not a folder of any drive.
      {"\\\\server\\share", "C:\\", "", invalid.c_str()},
      // The uninstall command would start C:\Tools.exe; ".exe" before a backslash or at the end is kept.
      {"C:\\Tools.EXE old\\K", "C:\\", "", invalid.c_str()},
      {"C:\\Tools.exe\\K.exe", "C:\\", "C:\\Tools.exe\\K.exe", ""},
  };
  for (const Row& row : rows) {
    files::SetCurrentFolder(row.listFolder);
    const FolderCheck check = CheckFolderName(row.typed, {'C', row.listFolder});
    if (*row.candidate) {
      ASSERT_FALSE(check.refusal) << row.typed << ": " << check.refusal->message;
      EXPECT_EQ(check.candidate, row.candidate) << row.typed;
      EXPECT_EQ(check.exists, row.exists) << row.typed;
    } else {
      ASSERT_TRUE(check.refusal) << row.typed << " gave " << check.candidate;
      EXPECT_EQ(check.refusal->message, row.message) << row.typed;
    }
  }
}

TEST_F(FolderNameCheck, ShowsTheCharacterMessagesInErrorBoxesAndTheOthersPlain) {
  EXPECT_EQ(BoxOf("C:/x"), RefusalBox::Error);
  EXPECT_EQ(BoxOf("Q:\\x"), RefusalBox::Plain);
  EXPECT_EQ(BoxOf("C:\\" + Repeat('a', 119)), RefusalBox::Plain);
  EXPECT_EQ(DisallowedMessage("abc"), "The specified folder is invalid as the characters a, b and c are not allowed.");
}

TEST_F(FolderNameCheck, LimitsTheWholeNameTo240CharactersAndASegmentTo118) {
  // "C:\" and segments of 99 characters with backslashes between them, cut to the length wanted.
  const auto ofLength = [](std::size_t length) {
    std::string path = "C:";
    while (path.size() < length) path += "\\" + Repeat('d', 99);
    path.resize(length);
    if (path.ends_with('\\')) path.back() = 'e';
    return path;
  };
  ASSERT_EQ(ofLength(240).size(), 240u);
  EXPECT_FALSE(CheckFolderName(ofLength(240), {}).refusal);
  EXPECT_EQ(MessageOf(ofLength(241)), texts::kInvalidDirectory);

  EXPECT_FALSE(CheckFolderName("C:\\" + Repeat('s', 118), {}).refusal);
  EXPECT_TRUE(CheckFolderName("C:\\" + Repeat('s', 119), {}).refusal);
  // After a full stop the count starts at 5: 113 characters pass, 114 do not.
  EXPECT_FALSE(CheckFolderName("C:\\x." + Repeat('e', 113), {}).refusal);
  EXPECT_TRUE(CheckFolderName("C:\\x." + Repeat('e', 114), {}).refusal);
  // Only the first 255 characters of the field count: a disallowed character after them is not seen.
  EXPECT_EQ(CheckFolderName("C:" + Repeat('\\', 253) + "*", {}).candidate, "C:\\");
}

TEST_F(FolderNameCheck, MovesTheFolderListAsTheNameIsRead) {
  // A drive letter switches the list to that drive's current folder (here Z:, whose folder is /tmp).
  files::SetCurrentFolder("Z:\\tmp");
  FolderCheck check = CheckFolderName("z:kuc-not-there", {'C', "C:\\Data"});
  EXPECT_EQ(check.place, (FolderListPlace{'Z', "Z:\\tmp"}));
  EXPECT_EQ(check.candidate, "Z:\\tmp\\kuc-not-there");
  // A leading backslash goes to the root of the list's drive; an existing destination becomes its folder.
  check = CheckFolderName("\\Data", {'C', "C:\\Program Files"});
  EXPECT_EQ(check.place, (FolderListPlace{'C', "C:\\Data"}));
  EXPECT_TRUE(check.exists);
  // Refused after the drive prefix: the list has moved all the same.
  check = CheckFolderName("z:\\" + Repeat('q', 130), {'C', "C:\\"});
  EXPECT_EQ(check.place.drive, 'Z');
}

TEST(FreeSpaceRule, AsksWhenLessThan1700000BytesAreFree) {
  EXPECT_FALSE(FreeSpaceShortfall(1'700'000));
  EXPECT_FALSE(FreeSpaceShortfall(std::uint64_t{40} << 30));  // 40 GiB is not misread
  EXPECT_EQ(FreeSpaceShortfall(1'699'999), 0u);
  EXPECT_EQ(FreeSpaceShortfall(std::nullopt), 1660u);
  EXPECT_EQ(FreeSpaceShortfall(0), 1660u);
  EXPECT_EQ(FreeSpaceShortfall(1'700'000 - 1536), 2u);  // 1.5 rounds up
  EXPECT_EQ(FreeSpaceShortfall(1'700'000 - 1535), 1u);
  EXPECT_EQ(FreeSpaceMessage(1660),
            "The specified drive does not have enough free space for Kavrin Unit Convertor!  An extra 1660 kilobytes "
            "need to be freed up.  Do you wish to install here anyway?");
}

TEST(FreeSpaceRule, AsksForWhatTheMediumExpandsToWhenThatIsMore) {
  using Sizes = std::vector<std::optional<std::uint64_t>>;
  struct Medium {
    Sizes sizes;
    std::uint64_t needed;
  };
  const Medium rows[] = {
      {{}, 1'700'000},
      {{1'000'000, 699'999}, 1'700'000},
      {{1'000'000, 700'001}, 1'700'001},
      {{1'000'000, std::nullopt, 1'000'000}, 2'000'000},        // a file that cannot be read counts as none
      {Sizes(8, 0xFFFFFFFFu), 8 * std::uint64_t{0xFFFFFFFFu}},  // eight 4 GB headers are not misread
  };
  for (const Medium& row : rows) EXPECT_EQ(BytesNeeded(row.sizes), row.needed) << row.needed;
  EXPECT_FALSE(FreeSpaceShortfall(2'000'000, 2'000'000));
  EXPECT_EQ(FreeSpaceShortfall(1'800'000, 2'000'000), 195u);  // 200,000 bytes short, 195.3 kilobytes
  EXPECT_EQ(FreeSpaceShortfall(std::nullopt, 2'048'000), 2000u);
}

TEST(ReplaceText, ReplacesUntilTheTextNoLongerOccurs) {
  std::string result = "unchanged";
  EXPECT_TRUE(ReplaceText("\\\\", "\\", result, "C:\\\\\\\\a\\\\\\b\\"));
  EXPECT_EQ(result, "C:\\a\\b\\");
  EXPECT_TRUE(ReplaceText("ab", "a", result, "abbbb"));  // each replacement makes a new occurrence
  EXPECT_EQ(result, "a");
  EXPECT_TRUE(ReplaceText("xy", "y", result, "xxxxy"));  // and one that begins before it
  EXPECT_EQ(result, "y");
  result = "kept";
  EXPECT_FALSE(ReplaceText("\\", "\\\\", result, "a\\b"));  // would never end
  EXPECT_FALSE(ReplaceText("", "x", result, "a"));
  EXPECT_EQ(result, "kept");
  EXPECT_EQ(JoinPath("C:\\Kavrin\\", "Remover.exe"), JoinPath("C:\\Kavrin", "Remover.exe"));
  // A long run of backslashes collapses in one pass, not one character per search.
  EXPECT_EQ(CollapseBackslashes("C:" + std::string(200000, '\\') + "x"), "C:\\x");
}

}  // namespace
}  // namespace kuc::installer
