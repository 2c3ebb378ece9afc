/*
 * Implements the expansion calls on a process-wide table that maps integer handles to open sources
 * and pending destinations. LZOpenFileA translates the name and adds an entry, LZCopy streams a
 * source through Expand into a replacement file and commits it, and LZClose drops the entry.
 * Entries are shared pointers, so a call that has already looked one up keeps it alive even if
 * another thread closes the handle meanwhile. A replacement file takes its target's place only
 * through Commit, the last step of a successful copy.
 */
#include "platform/lz/lz_expand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <variant>

#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/replacement_file.h"
#include "platform/lz/szdd_expander.h"
#include "platform/lz/szdd_format.h"

namespace kuc::lz {
namespace {

// Windows' error numbers for the record's nErrCode.
constexpr unsigned short kFileNotFound = 2, kPathNotFound = 3, kAccessDenied = 5, kWriteProtect = 19,
                         kGeneralFailure = 31, kDiskFull = 112, kInvalidName = 123;

// ENOENT is "file not found" when the folder exists, "path not found" when it does not.
unsigned short WindowsError(int error, const std::string& linuxPath) {
  switch (error) {
    case ENOENT: {
      const std::size_t slash = linuxPath.find_last_of('/');
      // The folder part of the path: "/a/b.txt" gives "/a", "/b.txt" gives "/", and a bare "b.txt"
      // gives the current folder.
      const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : linuxPath.substr(0, slash);
      struct stat status {};
      return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) ? kFileNotFound : kPathNotFound;
    }
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY: return kAccessDenied;
    case EROFS: return kWriteProtect;
    case ENOSPC:
    case EDQUOT: return kDiskFull;
    case ENAMETOOLONG: return kInvalidName;
    default: return kGeneralFailure;
  }
}

// A source: an open regular file, read from its start by each copy.
struct Source {
  // Takes ownership of the descriptor, which the destructor closes; copying is deleted because two
  // owners would close it twice.
  explicit Source(int descriptor, mode_t permissions) : fd(descriptor), mode(permissions) {}
  Source(const Source&) = delete;
  Source& operator=(const Source&) = delete;
  ~Source() { ::close(fd); }
  int fd;
  mode_t mode;
};

// A destination: its replacement file until the one copy into it is done.
struct Destination {
  // Empty once a copy has begun, which is how LZCopy refuses a second copy into the same handle.
  std::optional<files::ReplacementFile> file;
};

using Handle = std::variant<std::shared_ptr<Source>, std::shared_ptr<Destination>>;

class HandleTable {
 public:
  static HandleTable& Instance() {
    static HandleTable table;
    return table;
  }

  int Add(Handle handle) {
    const std::lock_guard lock(mutex_);
    while (handles_.contains(next_)) Advance();
    // Numbers start at 1 and wrap from INT_MAX back to 1, skipping those still in use, so a handle
    // can't be mistaken for a negative error code.
    const int number = next_;
    handles_.emplace(number, std::move(handle));
    Advance();
    return number;
  }

  template <class T>
  std::shared_ptr<T> Find(int number) {
    const std::lock_guard lock(mutex_);
    const auto found = handles_.find(number);
    if (found == handles_.end()) return nullptr;
    // A handle of the other kind yields null, just as an unknown number does, so passing a
    // destination as the source is reported as a bad handle.
    const auto* entry = std::get_if<std::shared_ptr<T>>(&found->second);
    return entry ? *entry : nullptr;
  }

  void Remove(int number) {
    Handle removed;  // closed (a file closed, a temporary file removed) after the lock is let go
    {
      const std::lock_guard lock(mutex_);
      const auto found = handles_.find(number);
      if (found == handles_.end()) return;
      removed = std::move(found->second);
      handles_.erase(found);
    }
  }

 private:
  void Advance() { next_ = next_ == INT_MAX ? 1 : next_ + 1; }

  std::mutex mutex_;
  std::map<int, Handle> handles_;
  int next_ = 1;
};

// The source file read from its start, whatever an earlier copy read of it.
class SourceInput final : public ByteInput {
 public:
  explicit SourceInput(int fd) : fd_(fd) {}
  long Read(std::span<std::byte> out) override {
    for (;;) {
      // pread takes its own offset and leaves the descriptor's position alone, so copies sharing
      // one source don't disturb each other. A read interrupted by a signal is repeated, and 0
      // means the end of the file.
      const ssize_t got = ::pread(fd_, out.data(), out.size(), offset_);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return -1;
      offset_ += got;
      return static_cast<long>(got);
    }
  }

 private:
  int fd_;
  off_t offset_ = 0;
};

class DestinationSink final : public ByteSink {
 public:
  explicit DestinationSink(files::ReplacementFile& file) : file_(file) {}
  // The file's zero-for-success result becomes the true that a sink reports.
  bool Write(std::span<const std::byte> bytes) override { return file_.Write(bytes) == 0; }

 private:
  files::ReplacementFile& file_;
};

void DescribeDrive(const std::string& windowsName, OFSTRUCT& info) {
  info.fFixedDisk = 0;
  if (windowsName.size() >= 2 && std::isalpha(static_cast<unsigned char>(windowsName[0])) && windowsName[1] == ':') {
    // Only a name starting with a letter and a colon has a drive to ask about: "C:\x.txt" is
    // looked up as "C:\". Other names keep 0.
    const std::string root = windowsName.substr(0, 2) + "\\";
    info.fFixedDisk = files::DriveTypeOf(root) == files::DriveType::Fixed ? 1 : 0;
  }
}

int OpenSource(const std::string& linuxPath, OFSTRUCT& info) {
  // Not blocking, so that a pipe's name cannot hold the caller; only a regular file is taken.
  const int fd = ::open(linuxPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    info.nErrCode = WindowsError(errno, linuxPath);
    return LZERROR_BADINHANDLE;
  }
  struct stat status {};
  // The check is made on the open descriptor rather than the name, so the file tested is the one
  // that will be read.
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    info.nErrCode = kAccessDenied;
    return LZERROR_BADINHANDLE;
  }
  // The mask drops the file-type bits and keeps the permissions, which LZCopy consults for execute
  // permission.
  return HandleTable::Instance().Add(std::make_shared<Source>(fd, status.st_mode & 07777));
}

int OpenDestination(const std::string& linuxPath, OFSTRUCT& info) {
  struct stat status {};
  // A folder is refused here, at the open, instead of when the finished file is renamed over it. A
  // failed stat isn't an error, as the target need not exist yet.
  if (::stat(linuxPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    info.nErrCode = kAccessDenied;
    return LZERROR_BADOUTHANDLE;
  }
  Result<files::ReplacementFile, int> file = files::ReplacementFile::Create(linuxPath);
  if (!file) {
    info.nErrCode = WindowsError(file.error(), linuxPath);
    return LZERROR_BADOUTHANDLE;
  }
  auto destination = std::make_shared<Destination>();
  destination->file.emplace(std::move(*file));
  return HandleTable::Instance().Add(std::move(destination));
}

}  // namespace

int LZOpenFileA(const std::string& windowsName, OFSTRUCT& info, unsigned style) {
  // The record is filled in before the checks, so a failed open still reports the name. An unknown
  // style returns with nErrCode left at 0.
  info.cBytes = 136;
  info.nErrCode = 0;
  info.szPathName = windowsName;
  DescribeDrive(windowsName, info);
  if (style != OF_READ && style != OF_CREATE) return LZERROR_BADVALUE;
  const int failure = style == OF_READ ? LZERROR_BADINHANDLE : LZERROR_BADOUTHANDLE;
  const std::optional<std::string> linuxPath = files::ToLinuxPath(windowsName);
  if (!linuxPath || linuxPath->empty()) {
    info.nErrCode = kPathNotFound;
    return failure;
  }
  return style == OF_READ ? OpenSource(*linuxPath, info) : OpenDestination(*linuxPath, info);
}

long LZCopy(int source, int destination) {
  HandleTable& table = HandleTable::Instance();
  const std::shared_ptr<Source> from = table.Find<Source>(source);
  if (!from) return LZERROR_BADINHANDLE;
  const std::shared_ptr<Destination> to = table.Find<Destination>(destination);
  if (!to || !to->file) return LZERROR_BADOUTHANDLE;

  // The destination takes this one copy: after it, it is in place or gone.
  files::ReplacementFile file = std::move(*to->file);
  // Moving out of an optional leaves it engaged, so it is reset to mark the destination as used,
  // whether or not the copy succeeds.
  to->file.reset();
  SourceInput input(from->fd);
  DestinationSink sink(file);
  const long written = Expand(input, sink);
  // Returning here destroys the local replacement file uncommitted, leaving the target as it was.
  if (written < 0) return written;
  // A program stays a program: execute permission where the source has it.
  if ((from->mode & 0111) != 0 && file.SetMode(0755) != 0) return LZERROR_WRITE;
  // Commit comes after the mode is set, so the file never appears under its final name without its
  // execute permission.
  if (file.Commit() != 0) return LZERROR_WRITE;
  return written;
}

void LZClose(int handle) { HandleTable::Instance().Remove(handle); }

std::optional<std::uint64_t> LZExpandedSize(const std::string& windowsName) {
  OFSTRUCT info{};
  const int handle = LZOpenFileA(windowsName, info, OF_READ);
  if (handle < 0) return std::nullopt;
  const std::shared_ptr<Source> source = HandleTable::Instance().Find<Source>(handle);
  // The handle can be given up at once, since the shared pointer keeps the descriptor open until
  // the function returns.
  LZClose(handle);
  struct stat status {};
  if (!source || ::fstat(source->fd, &status) != 0) return std::nullopt;
  std::array<std::byte, kSzddHeaderSize> head{};
  SourceInput input(source->fd);
  const long got = input.Read(head);
  if (got < 0) return std::nullopt;
  // Only the bytes actually read are examined, so a file shorter than the header isn't judged by
  // the buffer's zero padding. Without a length from the header, the size on disk is the answer,
  // because such a file is copied unchanged.
  const std::optional<std::uint32_t> length = SzddExpandedLength(std::span(head).first(static_cast<std::size_t>(got)));
  return length ? std::uint64_t{*length} : static_cast<std::uint64_t>(status.st_size);
}

}  // namespace kuc::lz
