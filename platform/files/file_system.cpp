/*
 * Answers Windows-style file and drive questions with Linux system calls. Each function first maps
 * the Windows path to a Linux one, and a path that cannot be mapped gives the function's failure
 * answer. Calls on files then allow for names that exist in another letter case. Drive queries use
 * only the letter and look at the folder to which the drive's root maps.
 */
#include "platform/files/file_system.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/files/linux_path.h"
#include "platform/files/paths.h"
#include "platform/files/replacement_file.h"

namespace kuc::files {
namespace {

// File-system magic numbers of statfs (linux/magic.h), by the drive type Windows would report.
constexpr long kRemoteFileSystems[] = {
    0x6969,      // NFS
    0x517B,      // SMB
    0xFF534D42,  // CIFS
    0xFE534D42,  // SMB2
    0x01021997,  // 9P
    0x5346414F,  // AFS
    0x73757245,  // Coda
    0x564C,      // NCP
    0x00C36400,  // Ceph
};
constexpr long kCdFileSystems[] = {0x9660 /* ISO 9660 */, 0x15013346 /* UDF */};
constexpr long kRamFileSystems[] = {0x01021994 /* tmpfs */, static_cast<long>(0x858458F6) /* ramfs */};

template <std::size_t N>
bool IsOneOf(long type, const long (&types)[N]) {
  for (const long t : types) {
    if (t == type) return true;
  }
  return false;
}

// The cast matters: isalpha is undefined for negative values, which accented letters can be in a
// signed char.
bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

// Whether the block device a folder lies on is marked removable: its own "removable" flag in sysfs, or,
// for a partition, that of the disk it belongs to.
bool OnRemovableDevice(dev_t device) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The sysfs link leads to the device's own folder, so for a partition such as sda1 the parent
  // folder is that of the disk sda.
  const fs::path node =
      fs::canonical("/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device)), error);
  // File systems without a block device of their own have no node here and count as not removable.
  if (error) return false;
  for (const fs::path& flag : {node / "removable", node.parent_path() / "removable"}) {
    std::ifstream in(flag);
    char value = '0';
    // A flag file that is missing fails this read, and the loop goes on to the parent's.
    if (in >> value) return value == '1';
  }
  return false;
}

// Uses stat, which follows symbolic links, so callers learn about the target and not the link.
int StatCall(const MappedPath& mapped, struct stat& info) {
  return CallWithMatchedCase(mapped, [&](const std::string& path) { return ::stat(path.c_str(), &info); });
}

}  // namespace

bool FileExists(const std::string& windowsPath) {
  const std::optional<MappedPath> mapped = MapWindowsPath(windowsPath);
  struct stat info {};
  return mapped && StatCall(*mapped, info) == 0 && S_ISREG(info.st_mode);
}

bool NameExists(const std::string& windowsPath) {
  const std::optional<MappedPath> mapped = MapWindowsPath(windowsPath);
  struct stat info {};
  return mapped &&
         CallWithMatchedCase(*mapped, [&](const std::string& path) { return ::lstat(path.c_str(), &info); }) == 0;
}

bool FolderExists(const std::string& windowsPath) {
  const std::optional<MappedPath> mapped = MapWindowsPath(windowsPath);
  struct stat info {};
  return mapped && StatCall(*mapped, info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir itself refuses a name that exists, so no separate check is needed that another process
// could outrun. The process's umask cuts the mode 0777 down.
bool CreateFolder(const std::string& windowsPath) {
  const std::optional<MappedPath> mapped = MapWindowsPath(windowsPath);
  if (!mapped) return false;
  // The parent in its existing case, the new folder's name as given; a folder that exists under another
  // case is matched, and so counts as existing.
  return ::mkdir(MatchExistingCase(*mapped).c_str(), 0777) == 0;
}

bool IsPlainFile(const std::string& windowsPath) {
  const std::optional<MappedPath> mapped = MapWindowsPath(windowsPath);
  if (!mapped) return false;
  struct stat info {};
  // The path as given is tried first, and the search for another letter case runs only if that
  // fails. lstat does not follow a link in the last part, so a link fails the test below.
  if (::lstat(mapped->path.c_str(), &info) != 0 && ::lstat(MatchExistingCase(*mapped).c_str(), &info) != 0) {
    return false;
  }
  return S_ISREG(info.st_mode);
}

bool DeleteFile(const std::string& windowsPath) {
  const std::optional<MappedPath> mapped = MapWindowsPath(windowsPath);
  if (!mapped) return false;
  struct stat info {};
  // Holds whichever spelling lstat found, so that unlink removes the very name whose type and
  // permissions were checked.
  std::string path = mapped->path;
  if (::lstat(path.c_str(), &info) != 0) {
    path = MatchExistingCase(*mapped);
    if (::lstat(path.c_str(), &info) != 0) return false;
  }
  if (S_ISDIR(info.st_mode)) return false;
  // unlink asks for write permission on the folder, not on the file, so the Windows rule has to be
  // applied here: 0444 is refused, 0644 goes on. A symbolic link is not a regular file, so it
  // skips this test and is itself removed.
  if (S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;  // read-only
  return ::unlink(path.c_str()) == 0;
}

std::size_t DeleteLeftoverTemporaryFiles(const std::string& windowsFolder, std::span<const std::string_view> names) {
  const std::optional<std::string> folder = ToLinuxPath(windowsFolder);
  // A folder that has no Linux path counts as holding no leftovers.
  return folder ? RemoveLeftoverTemporaryFiles(*folder, names) : 0;
}

bool MakeRunnable(const std::string& windowsPath) {
  const std::optional<MappedPath> mapped = MapWindowsPath(windowsPath);
  struct stat info {};
  if (!mapped || StatCall(*mapped, info) != 0 || !S_ISREG(info.st_mode)) return false;
  // Each read bit moved two places right is the execute bit of the same class: 0640 has read bits
  // 0440, which give 0110 and so a mode of 0750. The mask 07777 drops the file type and keeps the
  // other permission bits.
  const mode_t readBits = info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
  const mode_t mode = (info.st_mode & 07777) | (readBits >> 2);
  return CallWithMatchedCase(*mapped, [&](const std::string& path) { return ::chmod(path.c_str(), mode); }) == 0;
}

DriveType DriveTypeOf(std::string_view rootPath) {
  // Accepts "C:", "C:\" and "C:/"; a longer path such as "C:\Temp" is not a root.
  const bool isRoot = HasDriveLetter(rootPath) &&
                      (rootPath.size() == 2 || (rootPath.size() == 3 && (rootPath[2] == '\\' || rootPath[2] == '/')));
  if (!isRoot) return DriveType::NoRootDir;
  const std::optional<MappedPath> mapped = MapWindowsPath(std::string(rootPath.substr(0, 2)) + "\\");
  struct stat info {};
  // The folder is checked before statfs, so a missing drive gives NoRootDir, and Unknown is left
  // for one that exists but cannot be asked.
  if (!mapped || ::stat(mapped->path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return DriveType::NoRootDir;
  struct statfs system {};
  if (::statfs(mapped->path.c_str(), &system) != 0) return DriveType::Unknown;
  const long type = static_cast<long>(system.f_type);
  // The file system's type decides before the device does, so an ISO 9660 disc in a removable
  // drive is CdRom, not Removable.
  if (IsOneOf(type, kRemoteFileSystems)) return DriveType::Remote;
  if (IsOneOf(type, kCdFileSystems)) return DriveType::CdRom;
  if (IsOneOf(type, kRamFileSystems)) return DriveType::RamDisk;
  return OnRemovableDevice(info.st_dev) ? DriveType::Removable : DriveType::Fixed;
}

std::optional<std::uint64_t> FreeSpace(std::string_view path) {
  if (!HasDriveLetter(path)) return std::nullopt;
  const std::optional<MappedPath> mapped = MapWindowsPath(std::string(path.substr(0, 2)) + "\\");
  struct statvfs system {};
  if (!mapped || ::statvfs(mapped->path.c_str(), &system) != 0) return std::nullopt;
  // f_bavail leaves out blocks reserved for the superuser, and it counts in units of f_frsize.
  // Both are widened before multiplying: 2000000 blocks of 4096 bytes make 8192000000, more than
  // 32 bits hold.
  return static_cast<std::uint64_t>(system.f_bavail) * static_cast<std::uint64_t>(system.f_frsize);
}

std::optional<std::string> ShortPathName(const std::string& windowsPath) {
  const std::optional<MappedPath> mapped = MapWindowsPath(windowsPath);
  struct stat info {};
  if (!mapped || StatCall(*mapped, info) != 0) return std::nullopt;
  // Returned in the caller's spelling, even when the name on disk differs in case.
  return windowsPath;
}

}  // namespace kuc::files
