/*
 * Opens a regular file by Windows or Linux path and reads it by offset. Both ways of opening end
 * in Adopt, which alone decides whether the descriptor becomes an object or is closed. Each object
 * owns its descriptor, and moving hands it on.
 */
#include "platform/files/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/files/linux_path.h"
#include "platform/files/paths.h"

namespace kuc::files {
namespace {

std::string OpenFailure(const std::string& windowsPath, int error) {
  return "Cannot open file \"" + windowsPath + "\". " + std::strerror(error) + ".";
}

// Opened without blocking, so that a named pipe under the file's name is refused at once instead of
// waiting for a writer; reads of a regular file are not affected.
int OpenForReading(const std::string& linuxPath) {
  return ::open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

}  // namespace

Result<ReadOnlyFile, std::string> ReadOnlyFile::Open(const std::string& windowsPath) {
  const std::optional<MappedPath> linuxPath = MapWindowsPath(windowsPath);
  if (!linuxPath) return Fail(OpenFailure(windowsPath, ENOENT));
  const int fd = CallWithMatchedCase(*linuxPath, OpenForReading);
  // errno is from the last open tried, or from the first one, put back by CallWithMatchedCase when
  // no other case matched.
  if (fd < 0) return Fail(OpenFailure(windowsPath, errno));
  return Adopt(fd, [&] { return windowsPath; });
}

Result<ReadOnlyFile, std::string> ReadOnlyFile::OpenLinuxPath(const std::string& linuxPath) {
  const int fd = OpenForReading(linuxPath);
  const auto windowsName = [&] { return ToWindowsPath(linuxPath); };  // worked out only for a message
  if (fd < 0) {
    // Saved first, because windowsName() makes system calls that may overwrite errno.
    const int error = errno;
    return Fail(OpenFailure(windowsName(), error));
  }
  return Adopt(fd, windowsName);
}

template <class Name>
Result<ReadOnlyFile, std::string> ReadOnlyFile::Adopt(int fd, Name name) {
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // A folder can be opened read-only, so it is refused only here. If fstat fails, info is still
    // zeroed and the error is EINVAL, as for a pipe or device.
    const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    ::close(fd);
    return Fail(OpenFailure(name(), error));
  }
  return ReadOnlyFile(fd, static_cast<std::uint64_t>(info.st_size));
}

// The source is left with -1, so its destructor does not close the descriptor now owned here.
ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

ReadOnlyFile& ReadOnlyFile::operator=(ReadOnlyFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

ReadOnlyFile::~ReadOnlyFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t ReadOnlyFile::ReadAt(std::uint64_t offset, std::span<std::byte> out) const {
  std::size_t done = 0;
  while (done < out.size()) {
    // pread leaves the descriptor's own position alone, so reads at different offsets do not
    // disturb each other.
    const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    // End of file and a read error both stop here; the caller sees either as a count below
    // out.size().
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

}  // namespace kuc::files
