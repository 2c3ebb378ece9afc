/*
 * Checks path translation between the Windows form, whose text is Windows-1252, and the Linux form
 * in UTF-8. The drive test sets KUC_PREFIX to a temporary folder and maps paths in both
 * directions, first without a dosdevices folder and then with a link for D: in it. The other tests
 * need no such setup.
 */
#include "platform/files/paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/temporary_folder.h"

namespace kuc::files {
namespace {

TEST(Paths, FolderOfAndAppendFileName) {
  EXPECT_EQ(FolderOf("C:\\Kavrin\\kuc"), "C:\\Kavrin");
  // A drive's root keeps its backslash, because "C:" alone means the current folder on that drive.
  EXPECT_EQ(FolderOf("C:\\kuc"), "C:\\");
  EXPECT_EQ(FolderOf("C:kuc"), "C:");
  EXPECT_EQ(AppendFileName("C:\\Kavrin", "default.kcs"), "C:\\Kavrin\\default.kcs");
  EXPECT_EQ(AppendFileName("C:\\Kavrin\\", "default.kcs"), "C:\\Kavrin\\default.kcs");
  EXPECT_EQ(AppendFileName("C:\\", "datafile.kcd"), "C:\\datafile.kcd");
}

// C: is the prefix's drive_c folder and Z: the root, with or without their links.
TEST(Paths, MapsDrivesAsWineDoes) {
  const test::TemporaryFolder folder("kuc-paths");
  const std::string prefix = folder.String();
  ::setenv("KUC_PREFIX", prefix.c_str(), 1);
  ASSERT_EQ(PrefixFolder(), prefix);
  EXPECT_EQ(ToLinuxPath("Z:\\tmp\\skin.kcs"), "/tmp/skin.kcs");
  EXPECT_EQ(ToLinuxPath("z:\\"), "/");
  EXPECT_EQ(ToLinuxPath("C:\\Program Files\\Kavrin\\datafile.kcd"),
            prefix + "/drive_c/Program Files/Kavrin/datafile.kcd");
  // A network share, or a drive letter without a link, has no Linux path, and the answer is an
  // empty optional.
  EXPECT_EQ(ToLinuxPath("\\\\server\\share"), std::nullopt);
  EXPECT_EQ(ToLinuxPath("Q:\\nowhere"), std::nullopt);
  EXPECT_EQ(ToLinuxPath("Z:\\caf\xE9"), "/caf\xC3\xA9");  // Windows-1252 to UTF-8

  EXPECT_EQ(ToWindowsPath("/tmp/skin.kcs"), "Z:\\tmp\\skin.kcs");
  EXPECT_EQ(ToWindowsPath("/"), "Z:\\");
  std::filesystem::create_directories(prefix + "/drive_c/Program Files");
  // Z: would cover this path too, but the C: form wins inside drive_c. The file x.exe is never
  // created, so the mapping does not depend on it.
  EXPECT_EQ(ToWindowsPath(prefix + "/drive_c/Program Files/x.exe"), "C:\\Program Files\\x.exe");
  EXPECT_EQ(ToWindowsPath("/caf\xC3\xA9"), "Z:\\caf\xE9");

  // A drive the user adds by a link.
  std::filesystem::create_directories(prefix + "/dosdevices");
  std::filesystem::create_directories(prefix + "/media-d");
  std::filesystem::remove(prefix + "/dosdevices/d:");
  std::filesystem::create_directory_symlink(prefix + "/media-d", prefix + "/dosdevices/d:");
  // The two directions differ: a Windows path goes through the link itself, while the Linux path
  // below names the link's target and is still recognised as D:.
  EXPECT_EQ(ToLinuxPath("D:\\a.kcs"), prefix + "/dosdevices/d:/a.kcs");
  EXPECT_EQ(ToWindowsPath(prefix + "/media-d/a.kcs"), "D:\\a.kcs");
  std::filesystem::remove_all(prefix);
}

TEST(Paths, ProgramPathIsInWindowsForm) {
  const std::string path = ProgramPath();
  EXPECT_EQ(path.substr(1, 2), ":\\");
  EXPECT_TRUE(path.ends_with("\\platform_test")) << path;
}

}  // namespace
}  // namespace kuc::files
