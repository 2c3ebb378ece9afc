// What the programs ask of a file they know by its Linux path: whether something is there and what it is,
// whether two names lead to the same file, and its removal. A writer that keeps an existing file's mode
// asks here first; an uninstaller asks whether a path names its own running file.
//
//   if (const std::optional<FileStatus> there = StatusOf("/x/notes.dat"); there && !there->regular) ...
//
// Links are followed, as stat(2) follows them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kuc::files {

struct FileStatus {
  bool regular = false;    // a regular file (not a folder, a device, a pipe)
  mode_t permissions = 0;  // the mode's permission bits, 07777
  std::uint64_t size = 0;  // bytes

  // Whether anyone at all may write it (a read-only file has no write bit).
  bool WritableByAnyone() const { return (permissions & 0222) != 0; }
};

// Nothing when nothing is there, or when the system will not say (a folder on the way that may not be
// searched, a loop of links).
std::optional<FileStatus> StatusOf(const std::string& linuxPath);

// Whether both paths lead to one file (the same device and inode); false when either cannot be asked.
bool SameFile(const std::string& linuxPath, const std::string& otherLinuxPath);

// Removes a file (or a link, never what it points at); false when it is not there or cannot go.
bool RemoveFile(const std::string& linuxPath);

}  // namespace kuc::files
