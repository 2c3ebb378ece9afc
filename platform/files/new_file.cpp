#include "platform/files/new_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/unique_fd.h"

namespace kuc::files {
namespace {

int WriteAll(int fd, std::span<const std::byte> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

int CreateNewFile(const std::string& path, std::span<const std::byte> bytes, mode_t mode) {
  // Only the owner's bits at first, so that no other user can open it before its mode is set.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0700);
  if (fd < 0) return errno;
  UniqueFd file(fd);
  int error = ::fchmod(file.Get(), mode) == 0 ? 0 : errno;
  if (error == 0) error = WriteAll(file.Get(), bytes);
  if (error == 0 && ::fsync(file.Get()) != 0) error = errno;
  if (error != 0) ::unlink(path.c_str());
  return error;
}

}  // namespace kuc::files
