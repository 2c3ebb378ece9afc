// Writing beside and renaming: the target is replaced whole or left as it was, and no temporary file
// is ever left behind.
#include "platform/files/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/files/whole_file.h"
#include "tests/support/durable_calls_recorder.h"
#include "tests/support/file_contents.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_folder.h"

namespace kuc::files {
namespace {

namespace fs = std::filesystem;

class Replacement : public testing::Test {
 protected:
  std::string Target() const { return (folder_ / "datafile.kcd").string(); }
  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()));
  }

  // Must stay declared before folder_, which is initialised from it; members are built in order of
  // declaration.
  const test::TemporaryFolder temporary_{"kuc-replacement"};
  const std::filesystem::path folder_ = temporary_.Path();
};

TEST_F(Replacement, ReplacesTheWholeFileAndLeavesNothingBeside) {
  std::ofstream(Target()) << "old contents";
  EXPECT_EQ(ReplaceFileContents(Target(), std::string_view("new")), 0);
  EXPECT_EQ(test::ReadText(Target()), "new");
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(Replacement, AFileDroppedWithoutCommitLeavesTheTargetAndNoTemporaryFile) {
  std::ofstream(Target()) << "old contents";
  {
    Result<ReplacementFile, int> file = ReplacementFile::Create(Target());
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Write(std::string_view("half")), 0);
    EXPECT_TRUE(fs::exists(file->TemporaryPath()));
  }
  EXPECT_EQ(test::ReadText(Target()), "old contents");
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(Replacement, AWriteBeyondTheFileSizeLimitFailsAndKeepsTheOldFile) {
  std::ofstream(Target()) << "old contents";
  const int error = [&] {
    const test::FileSizeLimit limit(1000);
    return ReplaceFileContents(Target(), std::string(5000, 'x'));
  }();
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(test::ReadText(Target()), "old contents");
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(Replacement, AMissingFolderIsReportedAndTheModeIsSetExactly) {
  EXPECT_EQ(ReplaceFileContents((folder_ / "no such folder" / "x").string(), std::string_view("x")), ENOENT);
  Result<ReplacementFile, int> file = ReplacementFile::Create(Target());
  ASSERT_TRUE(file);
  ASSERT_EQ(file->SetMode(0755), 0);
  ASSERT_EQ(file->Commit(), 0);
  struct stat info {};
  ASSERT_EQ(::stat(Target().c_str(), &info), 0);
  // st_mode also carries the file type, so the mask keeps just the permission, set-id and sticky
  // bits.
  EXPECT_EQ(info.st_mode & 07777, 0755u);
}

TEST_F(Replacement, ACommitThatKeepsTheFileOpenHandsBackTheFileNowInPlace) {
  std::ofstream(Target()) << "old contents";
  Result<ReplacementFile, int> file = ReplacementFile::Create(Target(), 0600);
  ASSERT_TRUE(file);
  ASSERT_EQ(file->Write(std::string_view("new")), 0);
  Result<CommittedFile, int> committed = file->CommitKeepingOpen();
  ASSERT_TRUE(committed);
  struct stat info {};
  ASSERT_EQ(::stat(Target().c_str(), &info), 0);
  EXPECT_TRUE(committed->fd);
  EXPECT_EQ(committed->status.st_ino, info.st_ino);
  EXPECT_EQ(committed->status.st_ctim.tv_nsec, info.st_ctim.tv_nsec);  // taken after the rename
  EXPECT_EQ(committed->status.st_size, 3);
  EXPECT_EQ(test::ReadText(Target()), "new");
  EXPECT_EQ(EntriesInFolder(), 1u);
  EXPECT_EQ(file->CommitKeepingOpen().error(), EBADF);  // once only
}

// The bounded read a tool makes of its input: up to the limit whole, beyond it refused having held no
// more than the limit and a block, also from a device without end.
// What makes a replacement survive a power cut, seen through the calls: the new file is flushed with all
// its bytes before it is renamed over the target, and the folder is flushed after the rename.
TEST_F(Replacement, FlushesTheWholeNewFileBeforeItsRenameAndTheFolderAfter) {
  using Kind = test::DurableCallsRecorder::Kind;
  std::ofstream(Target()) << "old contents";
  {
    test::DurableCallsRecorder recorder;
    ASSERT_EQ(ReplaceFileContents(Target(), std::string_view("new contents")), 0);
    ASSERT_EQ(recorder.calls.size(), 3u);
    EXPECT_EQ(recorder.calls[0].kind, Kind::SyncFile);
    EXPECT_EQ(recorder.calls[0].size, 12);
    EXPECT_EQ(recorder.calls[1].kind, Kind::Rename);
    EXPECT_EQ(recorder.calls[1].to, Target());
    EXPECT_EQ(recorder.calls[1].inode, recorder.calls[0].inode);  // the file flushed is the file renamed
    EXPECT_EQ(recorder.calls[2].kind, Kind::SyncFolder);
    EXPECT_EQ(recorder.calls[2].path, folder_.string());
    EXPECT_TRUE(recorder.UndurableRenames().empty());
  }
  {
    // A flush of its own, then more bytes: the commit flushes again, with all of them.
    test::DurableCallsRecorder recorder;
    Result<ReplacementFile, int> file = ReplacementFile::Create(Target());
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Write(std::string_view("abc")), 0);
    ASSERT_EQ(file->Flush(), 0);
    ASSERT_EQ(file->Write(std::string_view("def")), 0);
    ASSERT_TRUE(file->CommitKeepingOpen());
    ASSERT_EQ(recorder.calls.size(), 4u);
    EXPECT_EQ(recorder.calls[0].size, 3);
    EXPECT_EQ(recorder.calls[1].kind, Kind::SyncFile);
    EXPECT_EQ(recorder.calls[1].size, 6);
    EXPECT_EQ(recorder.calls[2].kind, Kind::Rename);
    EXPECT_EQ(recorder.calls[3].kind, Kind::SyncFolder);
    EXPECT_TRUE(recorder.UndurableRenames().empty());
  }
  EXPECT_EQ(test::ReadText(Target()), "abcdef");
}

// A new file that cannot be flushed is never renamed over the target: the old file stays whole.
TEST_F(Replacement, ANewFileThatCannotBeFlushedIsNeverRenamed) {
  std::ofstream(Target()) << "old contents";
  test::DurableCallsRecorder recorder;
  recorder.syncFailure = EIO;
  EXPECT_EQ(ReplaceFileContents(Target(), std::string_view("new")), EIO);
  Result<ReplacementFile, int> file = ReplacementFile::Create(Target());
  ASSERT_TRUE(file);
  ASSERT_EQ(file->Write(std::string_view("new")), 0);
  EXPECT_EQ(file->Flush(), EIO);
  const Result<CommittedFile, int> committed = file->CommitKeepingOpen();
  ASSERT_FALSE(committed);
  EXPECT_EQ(committed.error(), EIO);
  EXPECT_EQ(recorder.Count(test::DurableCallsRecorder::Kind::Rename), 0u);
  EXPECT_EQ(test::ReadText(Target()), "old contents");
  EXPECT_EQ(EntriesInFolder(), 1u);
}

// The bounded read a tool makes of its input: up to the limit whole, beyond it refused having held no
// more than the limit and a block, also from a device without end.
TEST_F(Replacement, AWholeFileIsReadUpToItsLimitAndNoFurther) {
  std::ofstream(Target(), std::ios::binary) << std::string(100000, 'x');
  const auto whole = ReadWholeFileUpTo(Target(), 100000);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->size(), 100000u);
  // The regular file is one byte over the limit, while the device never reaches an end, so the
  // refusal there has to come from counting what was read.
  for (const std::string& path : {Target(), std::string("/dev/zero")}) {
    const auto tooLarge = ReadWholeFileUpTo(path, 99999);
    ASSERT_FALSE(tooLarge) << path;
    EXPECT_EQ(tooLarge.error().kind, ReadProblem::Kind::TooLarge) << path;
  }
  const auto missing = ReadWholeFileUpTo((folder_ / "missing").string(), 10);
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, ReadProblem::Kind::CannotRead);
  EXPECT_EQ(missing.error().error, ENOENT);
  EXPECT_EQ(*ReadWholeFileUpTo("/dev/null", 0), "");
}

TEST(TemporaryFileName, IsTheTargetsNameADotAndTwelveLettersOrDigits) {
  const struct {
    const char* entry;
    bool isOne;
  } cases[] = {
      {".datafile.kcd.q3x0c9m2a7zz", true},
      {".DataFile.KCD.q3x0c9m2a7zz", true},    // names match without regard to case
      {".datafile.kcd.q3x0c9m2a7z", false},    // 11
      {".datafile.kcd.q3x0c9m2a7zzz", false},  // 13
      {".datafile.kcd.Q3X0C9M2A7ZZ", false},   // the suffix is small letters and digits
      {".datafile.kcd.q3x0c9m2a7-z", false},
      {"datafile.kcd.q3x0c9m2a7zz.", false},
      {".datafile.kcdxq3x0c9m2a7zz", false},
      {".default.kcs.q3x0c9m2a7zz", false},
      {".datafile.kcd", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTemporaryFileOf(c.entry, "datafile.kcd"), c.isOne) << c.entry;
  // With an empty target the entry would fit the pattern, a dot, no name, a dot and twelve
  // characters, yet it has to be refused.
  EXPECT_FALSE(IsTemporaryFileOf("..q3x0c9m2a7zz", ""));
}

TEST_F(Replacement, LeftoverTemporaryFilesOfTheNamedFilesAloneAreRemoved) {
  // What a writer killed before its rename leaves, and what must stay: another file's, a link and a folder
  // of the same pattern, the target itself.
  std::ofstream(folder_ / "datafile.kcd") << "data";
  std::ofstream(folder_ / ".datafile.kcd.aaaaaaaaaaaa") << std::string(100000, 'x');
  std::ofstream(folder_ / ".DATAFILE.KCD.bbbbbbbbbbbb") << "y";
  std::ofstream(folder_ / ".default.kcs.cccccccccccc") << "z";
  std::ofstream(folder_ / ".License.txt.dddddddddddd") << "w";
  std::ofstream(folder_ / "outside") << "keep";
  fs::create_symlink(folder_ / "outside", folder_ / ".datafile.kcd.eeeeeeeeeeee");
  fs::create_directory(folder_ / ".datafile.kcd.ffffffffffff");
  const std::string_view names[] = {"datafile.kcd", "default.kcs"};
  EXPECT_EQ(RemoveLeftoverTemporaryFiles(folder_.string(), names), 3u);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder_)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".License.txt.dddddddddddd", ".datafile.kcd.eeeeeeeeeeee",
                                            ".datafile.kcd.ffffffffffff", "datafile.kcd", "outside"}));
  EXPECT_EQ(test::ReadText((folder_ / "outside").string()), "keep");
  EXPECT_EQ(RemoveLeftoverTemporaryFiles((folder_ / "missing").string(), names), 0u);
}

}  // namespace
}  // namespace kuc::files
