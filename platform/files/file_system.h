// The file-and-folder calls of the Windows platform that the programs make, on Windows-form paths, with
// Windows' answers: names match without regard to case, a read-only file cannot be deleted, and a drive's
// type and free space are those of the Linux folder its link leads to.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kuc::files {

// Whether a regular file (or a link to one) exists at a Windows-form path (the VCL's FileExists).
bool FileExists(const std::string& windowsPath);

// Whether a regular file itself is there: not a symbolic link (to a file or anything else), a folder or a
// device. A program started on another's say (an uninstall command) must be such a file, so that a link
// named "Uninstall.exe" cannot start whatever it points at. Only the last part of the path is looked at:
// the drives themselves are links.
bool IsPlainFile(const std::string& windowsPath);

// Whether anything at all has that name: a file, a folder, a device, a pipe, or a symbolic link even when
// it leads nowhere.
bool NameExists(const std::string& windowsPath);

// Whether a folder exists there (DirectoryExists). A drive's root, "C:\", is a folder.
bool FolderExists(const std::string& windowsPath);

// CreateDirectoryA: makes one folder. False when something of that name exists already, when its parent
// folder is missing, or when the system refuses.
bool CreateFolder(const std::string& windowsPath);

// DeleteFileA: removes one file. False when there is none, when the name is a folder, and when the file is
// read-only (has no write permission for anyone), which Windows refuses to delete.
bool DeleteFile(const std::string& windowsPath);

// Removes what writers killed before their rename left in a Windows-form folder beside the named files
// (files/replacement_file.h: ".notes.dat.q3x0c9m2a7zz" beside "notes.dat"); how many went.
std::size_t DeleteLeftoverTemporaryFiles(const std::string& windowsFolder, std::span<const std::string_view> names);

// Makes an installed program runnable: its execute bits follow its read bits (0644 becomes 0755). False
// when nothing is there or the system refuses.
bool MakeRunnable(const std::string& windowsPath);

// The results of GetDriveTypeA, with their Windows numbers.
enum class DriveType : unsigned {
  Unknown = 0,    // DRIVE_UNKNOWN: the drive's folder exists, but its file system cannot be asked
  NoRootDir = 1,  // DRIVE_NO_ROOT_DIR: no such drive, its link leads nowhere, or the path is not a root
  Removable = 2,  // DRIVE_REMOVABLE: on a block device that the system marks removable
  Fixed = 3,      // DRIVE_FIXED
  Remote = 4,     // DRIVE_REMOTE: NFS, SMB/CIFS, 9P, AFS and the like
  CdRom = 5,      // DRIVE_CDROM: ISO 9660 or UDF
  RamDisk = 6,    // DRIVE_RAMDISK: tmpfs, ramfs
};

// GetDriveTypeA of a drive's root: "C:\" (or "C:").
DriveType DriveTypeOf(std::string_view rootPath);

// The bytes free to this user on the drive of a Windows-form path ("C:\" or any path on C:), in 64 bits so
// that a drive with gigabytes free is not misread (GetDiskFreeSpaceA); nothing when the drive cannot be asked.
std::optional<std::uint64_t> FreeSpace(std::string_view path);

// GetShortPathNameA: the short form of an existing path. Linux keeps no 8.3 names, so the short form is
// the path itself; nothing when nothing exists there. A caller with a fixed buffer (of 261 characters,
// say) compares the length itself.
std::optional<std::string> ShortPathName(const std::string& windowsPath);

}  // namespace kuc::files
