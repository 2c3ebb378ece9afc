/*
 * Carries a replacement from an exclusively created temporary file, through its writes, to a sync,
 * a rename over the target and a sync of the folder. An open descriptor stands for a live
 * temporary file: fd_ is -1 once the file is committed, discarded or moved from, and writing or
 * committing then gives EBADF. Create and the sweep for leftovers share one name pattern, so a
 * change to the suffix must suit both.
 */
#include "platform/files/replacement_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "platform/base/random_text.h"
#include "platform/files/case_fold.h"
#include "platform/files/durable_calls.h"

namespace kuc::files {
namespace {

constexpr std::string_view kSuffixLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kSuffixLength = 12;

// "notes.dat" gives ".", "/notes.dat" gives "/" and "/x/notes.dat" gives "/x".
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A folder that cannot be flushed leaves the rename made but perhaps not yet on disk: the new contents
// are in place either way, so it is not a failure of the replacement.
void SyncFolder(const std::string& folder) { (void)CurrentDurableCalls().SyncFolder(folder); }

}  // namespace

Result<ReplacementFile, int> ReplacementFile::Create(const std::string& target, mode_t mode) {
  const std::string folder = FolderOf(target);
  // Without a slash the search gives npos, and npos + 1 wraps to 0, so the whole target is the
  // name.
  const std::string name = target.substr(target.find_last_of('/') + 1);
  for (int attempt = 0; attempt < 8; ++attempt) {
    // The root is joined as an empty string, so that its files do not get a path with a double
    // slash.
    std::string temporary =
        (folder == "/" ? "" : folder) + "/." + name + "." + RandomText(kSuffixLetters, kSuffixLength);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) return ReplacementFile(target, std::move(temporary), fd);
    // Only a name already taken is worth another random suffix; any other error ends the attempts
    // at once.
    if (errno != EEXIST) return Fail(errno);
  }
  return Fail(EEXIST);
}

bool IsTemporaryFileOf(std::string_view entry, std::string_view targetName) {
  // The 2 stands for the two dots: for "notes.dat" (9 characters) the entry must have 9 + 12 + 2 =
  // 23. This check also keeps the indexing below within the entry.
  if (targetName.empty() || entry.size() != targetName.size() + kSuffixLength + 2) return false;
  if (entry.front() != '.' || entry[targetName.size() + 1] != '.') return false;
  if (!EqualsIgnoringCase(entry.substr(1, targetName.size()), targetName)) return false;
  return entry.substr(targetName.size() + 2).find_first_not_of(kSuffixLetters) == std::string_view::npos;
}

std::size_t RemoveLeftoverTemporaryFiles(const std::string& folder, std::span<const std::string_view> targetNames) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return 0;
  DIR* listing = ::fdopendir(dir);
  // On success the listing owns dir; on failure dir is still ours to close.
  if (!listing) {
    ::close(dir);
    return 0;
  }
  // The names are gathered first and removed afterwards, so the folder does not change under the
  // running readdir.
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    for (const std::string_view target : targetNames) {
      if (IsTemporaryFileOf(name, target)) {
        leftovers.emplace_back(name);
        // One match is enough: an entry that fits two targets must not be listed twice.
        break;
      }
    }
  }
  std::size_t removed = 0;
  for (const std::string& name : leftovers) {
    struct stat info {};
    // Both calls work relative to the open folder, so they act on the folder that was listed even
    // if its path changes meanwhile.
    if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        ::unlinkat(dir, name.c_str(), 0) == 0) {
      ++removed;
    }
  }
  ::closedir(listing);  // closes dir as well
  return removed;
}

ReplacementFile::ReplacementFile(std::string target, std::string temporary, int fd)
    : target_(std::move(target)), temporary_(std::move(temporary)), fd_(fd) {}

// The -1 left in other makes its destructor do nothing; otherwise both objects would close the
// descriptor and unlink the file.
ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)), fd_(std::exchange(other.fd_, -1)) {}

ReplacementFile& ReplacementFile::operator=(ReplacementFile&& other) noexcept {
  if (this != &other) {
    // An unfinished replacement held here is dropped first, or its descriptor and temporary file
    // would be left behind.
    Discard();
    target_ = std::move(other.target_);
    temporary_ = std::move(other.temporary_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

ReplacementFile::~ReplacementFile() { Discard(); }

// Does nothing when fd_ is -1, so the destructor may call it again after a failed commit.
void ReplacementFile::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temporary_.c_str());
  fd_ = -1;
}

int ReplacementFile::Write(std::span<const std::byte> bytes) {
  if (fd_ < 0) return EBADF;
  const auto* next = reinterpret_cast<const char*>(bytes.data());
  std::size_t left = bytes.size();
  // write may take only part of the bytes: if it takes 4 of 10, next moves on by 4 and 6 are left
  // for another round.
  while (left > 0) {
    const ssize_t n = ::write(fd_, next, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A result of zero would otherwise keep the loop going without progress.
    if (n == 0) return EIO;
    next += n;
    left -= static_cast<std::size_t>(n);
  }
  return 0;
}

int ReplacementFile::Write(std::string_view text) { return Write(std::as_bytes(std::span(text.data(), text.size()))); }

int ReplacementFile::SetMode(mode_t mode) {
  if (fd_ < 0) return EBADF;
  return ::fchmod(fd_, mode) == 0 ? 0 : errno;
}

int ReplacementFile::Commit() {
  if (fd_ < 0) return EBADF;
  DurableCalls& calls = CurrentDurableCalls();
  int error = calls.SyncFile(fd_);
  // Renamed only after a successful sync, so the target's name never passes to contents whose
  // flush failed.
  if (error == 0) error = calls.Rename(temporary_, target_);
  if (error != 0) {
    Discard();
    return error;
  }
  ::close(std::exchange(fd_, -1));
  SyncFolder(FolderOf(target_));
  return 0;
}

int ReplacementFile::Flush() {
  if (fd_ < 0) return EBADF;
  return CurrentDurableCalls().SyncFile(fd_);
}

Result<CommittedFile, int> ReplacementFile::CommitKeepingOpen() {
  if (fd_ < 0) return Fail(EBADF);
  CommittedFile committed;
  DurableCalls& calls = CurrentDurableCalls();
  int error = calls.SyncFile(fd_);
  if (error == 0) error = calls.Rename(temporary_, target_);
  // Read through the descriptor, so the status is this file's even if another has since taken the
  // target's name.
  if (error == 0 && ::fstat(fd_, &committed.status) != 0) error = errno;
  if (error != 0) {
    Discard();
    return Fail(error);
  }
  // Ownership passes to the result; with fd_ at -1 the destructor neither closes the file nor
  // unlinks anything.
  committed.fd = UniqueFd(std::exchange(fd_, -1));
  SyncFolder(FolderOf(target_));
  return committed;
}

int ReplaceFileContents(const std::string& target, std::span<const std::byte> bytes, mode_t mode) {
  Result<ReplacementFile, int> file = ReplacementFile::Create(target, mode);
  if (!file) return file.error();
  // Returning early destroys the ReplacementFile, which removes the temporary file.
  if (const int error = file->Write(bytes); error != 0) return error;
  return file->Commit();
}

int ReplaceFileContents(const std::string& target, std::string_view text, mode_t mode) {
  return ReplaceFileContents(target, std::as_bytes(std::span(text.data(), text.size())), mode);
}

}  // namespace kuc::files
