// The prefix made on first use, names matched without regard to case, and the file-and-folder calls with
// Windows' answers.
#include "platform/files/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/files/paths.h"
#include "platform/files/prefix.h"
#include "platform/files/read_only_file.h"
#include "tests/platform/temporary_prefix.h"

namespace kuc::files {
namespace {

namespace fs = std::filesystem;

class FileSystem : public testing::Test {
 protected:
  // A file below drive_c, made as Linux names it.
  std::string MakeFile(const std::string& relative, const std::string& bytes = "x") const {
    prefix_.Write("drive_c/" + relative, bytes);
    return prefix_.Path() + "/drive_c/" + relative;
  }

  test::TemporaryPrefix prefix_;
};

TEST_F(FileSystem, MakesThePrefixWithItsDriveLinksOnFirstUse) {
  fs::remove_all(prefix_.Path());
  EXPECT_EQ(ToLinuxPath("C:\\Program Files"), prefix_.Path() + "/drive_c/Program Files");
  EXPECT_EQ(fs::read_symlink(prefix_.Path() + "/dosdevices/c:"), "../drive_c");
  EXPECT_EQ(fs::read_symlink(prefix_.Path() + "/dosdevices/z:"), "/");
  EXPECT_TRUE(fs::is_directory(prefix_.Path() + "/drive_c"));
  EXPECT_EQ(fs::status(prefix_.Path()).permissions() & fs::perms::all, fs::perms::owner_all);

  // A link the user changed is kept, and the drive follows it.
  fs::create_directories(prefix_.Path() + "/elsewhere");
  fs::remove(prefix_.Path() + "/dosdevices/c:");
  fs::create_directory_symlink(prefix_.Path() + "/elsewhere", prefix_.Path() + "/dosdevices/c:");
  ASSERT_TRUE(EnsurePrefixFolder());
  EXPECT_EQ(ToLinuxPath("C:\\a.txt"), prefix_.Path() + "/dosdevices/c:/a.txt");
  EXPECT_EQ(ToWindowsPath(prefix_.Path() + "/elsewhere/a.txt"), "C:\\a.txt");
}

TEST_F(FileSystem, MatchesExistingNamesWithoutRegardToCase) {
  const std::string data = MakeFile("Program Files/Kavrin_UC/datafile.kcd", "bytes");
  MakeFile("Program Files/Kavrin_UC/Caf\xC3\xA9.kcs");  // UTF-8 on Linux
  const std::string folder = prefix_.Path() + "/drive_c/Program Files/Kavrin_UC";
  struct Case {
    const char* windows;
    std::string linux;
  };
  const Case cases[] = {
      {"C:\\Program Files\\Kavrin_UC\\datafile.kcd", data},
      {"c:\\PROGRAM FILES\\kavrin_uc\\DataFile.KCD", data},
      {"C:\\program files\\Kavrin_UC\\CAF\xC9.KCS", folder + "/Caf\xC3\xA9.kcs"},  // É matches é
      {"C:\\Program Files\\KAVRIN_UC\\new file.txt", folder + "/new file.txt"},    // the new name as given
      {"C:\\PROGRAM FILES\\No Such\\Deeper\\x.txt", prefix_.Path() + "/drive_c/Program Files/No Such/Deeper/x.txt"},
      {"C:\\Program Files\\Kavrin_UC\\..\\KAVRIN_UC\\.\\datafile.kcd", data},
      {"C:\\..\\..\\Program Files", prefix_.Path() + "/drive_c/Program Files"},  // never above the root
      {"C:\\PROGRAM FILES\\", prefix_.Path() + "/drive_c/Program Files/"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToLinuxPath(c.windows), c.linux) << c.windows;

  // Of two names that differ only in case, the exact one, else the first in byte order.
  MakeFile("Program Files/Kavrin_UC/README");
  MakeFile("Program Files/Kavrin_UC/readme");
  EXPECT_EQ(ToLinuxPath("C:\\Program Files\\Kavrin_UC\\readme"), folder + "/readme");
  EXPECT_EQ(ToLinuxPath("C:\\Program Files\\Kavrin_UC\\ReadMe"), folder + "/README");

  // The file calls match the same way.
  EXPECT_TRUE(FileExists("C:\\PROGRAM FILES\\KAVRIN_UC\\DATAFILE.KCD"));
  EXPECT_TRUE(FolderExists("c:\\program files\\kavrin_uc"));
  Result<ReadOnlyFile, std::string> file = ReadOnlyFile::Open("C:\\PROGRAM FILES\\KAVRIN_UC\\DATAFILE.KCD");
  ASSERT_TRUE(file) << file.error();
  EXPECT_EQ(file->Size(), 5u);
}

TEST_F(FileSystem, ANamedPipeOrAFolderIsNoFileToReadAndNeverBlocks) {
  MakeFile("Kavrin/x");
  ASSERT_EQ(::mkfifo((prefix_.Path() + "/drive_c/Kavrin/datafile.kcd").c_str(), 0600), 0);
  const Result<ReadOnlyFile, std::string> pipe = ReadOnlyFile::Open("C:\\Kavrin\\datafile.kcd");
  ASSERT_FALSE(pipe);
  EXPECT_EQ(pipe.error(), "Cannot open file \"C:\\Kavrin\\datafile.kcd\". Invalid argument.");
  const Result<ReadOnlyFile, std::string> folder = ReadOnlyFile::Open("C:\\Kavrin");
  ASSERT_FALSE(folder);
  EXPECT_EQ(folder.error(), "Cannot open file \"C:\\Kavrin\". Is a directory.");
}

TEST_F(FileSystem, AnswersTheFileAndFolderCallsAsWindowsDoes) {
  MakeFile("Kavrin/datafile.kcd");
  EXPECT_TRUE(FileExists("C:\\Kavrin\\datafile.kcd"));
  EXPECT_FALSE(FileExists("C:\\Kavrin"));  // a folder is no file
  EXPECT_FALSE(FileExists(""));
  EXPECT_TRUE(FolderExists("C:\\Kavrin"));
  EXPECT_TRUE(FolderExists("C:\\"));
  EXPECT_FALSE(FolderExists("C:\\Kavrin\\datafile.kcd"));
  EXPECT_FALSE(FolderExists("Q:\\"));

  // Anything at all of a name, in any case, even a link that leads nowhere; nothing for a missing name.
  fs::create_symlink(prefix_.Path() + "/drive_c/gone", prefix_.Path() + "/drive_c/Kavrin/dangling");
  for (const char* name : {"C:\\Kavrin\\datafile.kcd", "C:\\KAVRIN", "c:\\kavrin\\Dangling", "C:\\"}) {
    EXPECT_TRUE(NameExists(name)) << name;
  }
  for (const char* name : {"C:\\Kavrin\\missing", "C:\\gone", "Q:\\x", ""}) EXPECT_FALSE(NameExists(name)) << name;
  fs::remove(prefix_.Path() + "/drive_c/Kavrin/dangling");

  // CreateDirectoryA: one level, not over an existing name (in any case).
  EXPECT_TRUE(CreateFolder("C:\\Kavrin\\Skins"));
  EXPECT_TRUE(fs::is_directory(prefix_.Path() + "/drive_c/Kavrin/Skins"));
  EXPECT_FALSE(CreateFolder("C:\\KAVRIN\\SKINS"));
  EXPECT_FALSE(CreateFolder("C:\\Missing\\Child"));
  EXPECT_TRUE(CreateFolder("c:\\kavrin\\More"));
  EXPECT_TRUE(fs::is_directory(prefix_.Path() + "/drive_c/Kavrin/More"));

  // DeleteFileA: not a folder, not a missing file, not a read-only file.
  EXPECT_TRUE(DeleteFile("C:\\KAVRIN\\DATAFILE.KCD"));
  EXPECT_FALSE(fs::exists(prefix_.Path() + "/drive_c/Kavrin/datafile.kcd"));
  EXPECT_FALSE(DeleteFile("C:\\Kavrin\\datafile.kcd"));
  EXPECT_FALSE(DeleteFile("C:\\Kavrin\\Skins"));
  const std::string readOnly = MakeFile("Kavrin/license.txt");
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(DeleteFile("C:\\Kavrin\\license.txt"));
  EXPECT_TRUE(fs::exists(readOnly));

  // GetShortPathNameA: the path itself when it exists.
  EXPECT_EQ(ShortPathName("C:\\Kavrin\\Skins"), "C:\\Kavrin\\Skins");
  EXPECT_EQ(ShortPathName("C:\\kavrin\\license.txt"), "C:\\kavrin\\license.txt");
  EXPECT_EQ(ShortPathName("C:\\Kavrin\\gone"), std::nullopt);
}

TEST_F(FileSystem, TellsDriveTypesAndFreeSpace) {
  ASSERT_TRUE(EnsurePrefixFolder());
  const DriveType c = DriveTypeOf("C:\\");
  EXPECT_TRUE(c == DriveType::Fixed || c == DriveType::RamDisk || c == DriveType::Removable) << static_cast<int>(c);
  EXPECT_EQ(DriveTypeOf("c:"), c);
  EXPECT_EQ(DriveTypeOf("Q:\\"), DriveType::NoRootDir);           // no link
  EXPECT_EQ(DriveTypeOf("C:\\Windows\\"), DriveType::NoRootDir);  // not a root
  EXPECT_EQ(DriveTypeOf(""), DriveType::NoRootDir);
  fs::create_directory_symlink(prefix_.Path() + "/gone", prefix_.Path() + "/dosdevices/e:");
  EXPECT_EQ(DriveTypeOf("E:\\"), DriveType::NoRootDir);  // a link that leads nowhere
  if (fs::is_directory("/dev/shm")) {
    fs::create_directory_symlink("/dev/shm", prefix_.Path() + "/dosdevices/r:");
    EXPECT_EQ(DriveTypeOf("R:\\"), DriveType::RamDisk);
  }
  if (fs::is_directory("/proc/self")) {
    fs::create_directory_symlink("/proc", prefix_.Path() + "/dosdevices/p:");
    EXPECT_EQ(DriveTypeOf("P:\\"), DriveType::Fixed);
  }

  // In bytes, not blocks or kilobytes; other programs write to the disk meanwhile, hence the margins.
  const std::optional<std::uint64_t> free = FreeSpace("C:\\");
  ASSERT_TRUE(free);
  const std::optional<std::uint64_t> inFolder = FreeSpace("c:\\Program Files\\anything");
  ASSERT_TRUE(inFolder);
  EXPECT_NEAR(static_cast<double>(*inFolder), static_cast<double>(*free), 1024.0 * 1024 * 1024);
  const fs::space_info space = fs::space(prefix_.Path());
  EXPECT_NEAR(static_cast<double>(*free), static_cast<double>(space.available), 1024.0 * 1024 * 1024);
  EXPECT_EQ(FreeSpace("Q:\\"), std::nullopt);
  EXPECT_EQ(FreeSpace("relative"), std::nullopt);
}

}  // namespace
}  // namespace kuc::files
