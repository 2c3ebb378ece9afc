// The file calls on Linux paths: what is there (through links, as stat follows them), whether two names
// lead to one file, and the removal of a name that never reaches what a link points at.
#include "platform/files/linux_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temporary_folder.h"

namespace kuc::files {
namespace {

namespace fs = std::filesystem;

class LinuxFile : public testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(folder_ / "datafile.kcd", std::ios::binary) << "12345";
    // Set outright, because the mode a new file gets depends on the umask and a test expects
    // exactly 0640.
    fs::permissions(folder_ / "datafile.kcd", fs::perms(0640));
    fs::create_directory(folder_ / "skins");
    fs::create_symlink(folder_ / "datafile.kcd", folder_ / "link.kcd");
    fs::create_symlink(folder_ / "nowhere", folder_ / "dangling.kcd");
    fs::create_hard_link(folder_ / "datafile.kcd", folder_ / "hard.kcd");
  }
  std::string At(const std::string& name) const { return (folder_ / name).string(); }

  // Must stay above folder_: members are initialised in the order declared, and folder_ takes its
  // path from this one.
  const test::TemporaryFolder temporary_{"kuc-linux-file"};
  const fs::path folder_ = temporary_.Path();
};

TEST_F(LinuxFile, TheStatusIsOfWhatTheNameLeadsTo) {
  // datafile.kcd/x goes through a regular file as if it were a folder, so stat fails with another
  // error than for a missing name; both must give no status.
  const struct {
    const char* name;
    bool there;
    bool regular;
  } cases[] = {{"datafile.kcd", true, true},  {"link.kcd", true, true},       {"skins", true, false},
               {"missing.kcd", false, false}, {"dangling.kcd", false, false}, {"datafile.kcd/x", false, false}};
  for (const auto& c : cases) {
    const std::optional<FileStatus> status = StatusOf(At(c.name));
    ASSERT_EQ(status.has_value(), c.there) << c.name;
    if (status) {
      EXPECT_EQ(status->regular, c.regular) << c.name;
    }
  }
  // Mode and size must be the target's: a link's own size is the length of the path it holds.
  const std::optional<FileStatus> file = StatusOf(At("link.kcd"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->permissions, 0640u);
  EXPECT_EQ(file->size, 5u);
  // One write bit is enough, whoever holds it: 0640 passes by the owner's, 04002 below by the
  // others' alone, and 0444 has none.
  EXPECT_TRUE(file->WritableByAnyone());
  fs::permissions(folder_ / "datafile.kcd", fs::perms(0444));
  EXPECT_FALSE(StatusOf(At("datafile.kcd"))->WritableByAnyone());
  fs::permissions(folder_ / "datafile.kcd", fs::perms(04002));
  // The set-user-ID bit must be kept beside the nine access bits.
  EXPECT_EQ(StatusOf(At("datafile.kcd"))->permissions, 04002u);
  EXPECT_TRUE(StatusOf(At("datafile.kcd"))->WritableByAnyone());
}

TEST_F(LinuxFile, TwoNamesAreOneFileWhenTheyLeadToOneInode) {
  EXPECT_TRUE(SameFile(At("datafile.kcd"), At("link.kcd")));
  EXPECT_TRUE(SameFile(At("hard.kcd"), At("datafile.kcd")));
  EXPECT_TRUE(SameFile(At("datafile.kcd"), At("datafile.kcd")));
  EXPECT_FALSE(SameFile(At("datafile.kcd"), At("skins")));
  // Equal names are not enough: with no file there is no inode to compare.
  EXPECT_FALSE(SameFile(At("missing.kcd"), At("missing.kcd")));
  EXPECT_FALSE(SameFile(At("dangling.kcd"), At("datafile.kcd")));
}

TEST_F(LinuxFile, RemovingALinkLeavesWhatItPointsAt) {
  EXPECT_TRUE(RemoveFile(At("link.kcd")));
  // symlink_status looks at the link itself; a plain exists would follow it and answer for
  // datafile.kcd.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "link.kcd")));
  EXPECT_TRUE(fs::exists(folder_ / "datafile.kcd"));
  // StatusOf finds nothing at this name, yet it can be removed, because removal acts on the link.
  EXPECT_TRUE(RemoveFile(At("dangling.kcd")));
  EXPECT_FALSE(RemoveFile(At("missing.kcd")));
  EXPECT_FALSE(RemoveFile(At("skins")));  // a folder is not a file
  EXPECT_TRUE(fs::is_directory(folder_ / "skins"));
}

}  // namespace
}  // namespace kuc::files
