/*
 * Thin wrappers over stat and unlink that report failure through their return value, leaving the
 * reason in errno.
 */
#include "platform/files/linux_file.h"

#include <sys/stat.h>
#include <unistd.h>

namespace kuc::files {

std::optional<FileStatus> StatusOf(const std::string& linuxPath) {
  struct stat status {};
  if (::stat(linuxPath.c_str(), &status) != 0) return std::nullopt;
  return FileStatus{S_ISREG(status.st_mode), static_cast<mode_t>(status.st_mode & 07777),
                    static_cast<std::uint64_t>(status.st_size)};
}

bool SameFile(const std::string& linuxPath, const std::string& otherLinuxPath) {
  struct stat one {};
  struct stat other {};
  if (::stat(linuxPath.c_str(), &one) != 0 || ::stat(otherLinuxPath.c_str(), &other) != 0) return false;
  // Inode numbers are unique only within one device, so both must agree; two hard links to one
  // file therefore count as the same file.
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

bool RemoveFile(const std::string& linuxPath) { return ::unlink(linuxPath.c_str()) == 0; }

}  // namespace kuc::files
