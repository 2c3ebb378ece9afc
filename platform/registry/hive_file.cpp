#include "registry/hive_file.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "files/paths.h"
#include "files/prefix.h"
#include "registry/hive_reports.h"
#include "registry/reg_file_writer.h"

namespace kuc::registry {
namespace {

constexpr int kReadAttempts = 4;  // a hive replaced again and again while being read: give up after this

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

RegistryError Unreadable(const std::string& path, const std::string& why) {
  return {RegistryError::Kind::HiveUnreadable, "The registry file " + Quoted(path) + " cannot be read: " + why};
}

RegistryError Unsaved(const std::string& path, int error) {
  return {RegistryError::Kind::WriteFailed,
          "The registry file " + Quoted(path) + " could not be saved: " + std::strerror(error) + "."};
}

FileIdentity IdentityOf(const struct stat& info) {
  return {info.st_dev,          info.st_ino,          info.st_size,         info.st_mtim.tv_sec,
          info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
}

// The hives this process has read, by path.
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const HiveSnapshot>>& Cache() {
  static std::map<std::string, std::shared_ptr<const HiveSnapshot>> cache;
  return cache;
}

std::shared_ptr<const HiveSnapshot> Cached(const std::string& path, const FileIdentity& identity) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  const auto found = Cache().find(path);
  if (found == Cache().end() || found->second->identity != identity) return nullptr;
  return found->second;
}

void Remember(const std::string& path, std::shared_ptr<const HiveSnapshot> snapshot) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  Cache()[path] = std::move(snapshot);
}

}  // namespace

void ForgetReadHives() {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  Cache().clear();
}

namespace {

std::shared_ptr<const HiveSnapshot> EmptyHive() {
  static const auto empty = std::make_shared<const HiveSnapshot>();
  return empty;
}

// The advisory lock of one hive, held while the object lives (and released by the system when the
// process dies).
class HiveLock {
 public:
  static Result<HiveLock, RegistryError> Take(const std::string& hivePath) {
    UniqueFd fd(::open((hivePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd) return Fail(Unsaved(hivePath, errno));
    while (::flock(fd.Get(), LOCK_EX) != 0) {
      if (errno != EINTR) return Fail(Unsaved(hivePath, errno));
    }
    return HiveLock(std::move(fd));
  }

 private:
  explicit HiveLock(UniqueFd fd) : fd_(std::move(fd)) {}
  UniqueFd fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

bool ReadAll(int fd, std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;  // shortened while being read
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return true;
}

// Moves a hive that cannot be parsed to the first free name path.broken-N, unless the file at path is no
// longer the one that failed. Gives the new name, or the reason it could not be moved.
Result<std::string, std::string> MoveAside(const std::string& path, const FileIdentity& broken) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || IdentityOf(info) != broken) return std::string();  // already dealt with
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = path + ".broken-" + std::to_string(n);
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) return Fail(std::string(std::strerror(errno)));
    // A file system without RENAME_NOREPLACE: a new link, which cannot replace anything, then the unlink.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      return aside;
    }
    if (errno != EEXIST) return Fail(std::string(std::strerror(errno)));
  }
  return Fail(std::string("too many broken registry files beside it"));
}

struct Loaded {
  std::shared_ptr<const HiveSnapshot> snapshot;  // null when the file could not be parsed
  RegFileError problem;
  FileIdentity identity;
};

Result<Loaded, RegistryError> Load(const std::string& path, RootKey root) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    if (errno == ENOENT) return Loaded{EmptyHive(), {}, {}};
    return Fail(Unreadable(path, std::string(std::strerror(errno)) + "."));
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return Fail(Unreadable(path, std::string(std::strerror(errno)) + "."));
  if (!S_ISREG(info.st_mode)) return Fail(Unreadable(path, "it is not a file."));
  if (static_cast<std::uint64_t>(info.st_size) > kMaxRegFileSize) {
    return Loaded{nullptr, {0, "the file is too large to be a registry file"}, IdentityOf(info)};
  }
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  if (!ReadAll(fd.Get(), bytes)) return Fail(Unreadable(path, std::string(std::strerror(errno)) + "."));
  Result<RegFileText, RegFileError> text = RegFileText::Index(std::move(bytes));
  if (!text) return Loaded{nullptr, text.error(), IdentityOf(info)};
  for (std::size_t s = 0; s < text->SectionCount(); ++s) {
    if (text->SectionRoot(s) != root) {
      return Loaded{nullptr,
                    {text->SectionLine(s), "a key under " + std::string(RootName(text->SectionRoot(s))) +
                                               " cannot be kept in the file of " + std::string(RootName(root))},
                    IdentityOf(info)};
    }
  }
  auto snapshot = std::make_shared<HiveSnapshot>();
  snapshot->text = std::move(*text);
  snapshot->exists = true;
  snapshot->identity = IdentityOf(info);
  snapshot->mode = info.st_mode & 07777;
  snapshot->pin = std::move(fd);
  return Loaded{std::move(snapshot), {}, {}};
}

std::string HivePath(RootKey root) {
  return files::PrefixFolder() + (root == RootKey::CurrentUser ? "/user.reg" : "/system.reg");
}

}  // namespace

HiveFile::HiveFile(RootKey root) : root_(root), path_(HivePath(root)) {}

Result<std::shared_ptr<const HiveSnapshot>, RegistryError> HiveFile::Read() const { return ReadUnder(false); }

Result<std::shared_ptr<const HiveSnapshot>, RegistryError> HiveFile::ReadUnder(bool lockHeld) const {
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
      if (errno == ENOENT) return EmptyHive();
      RegistryError error = Unreadable(path_, std::string(std::strerror(errno)) + ".");
      ReportHiveProblem(error.message);
      return Fail(std::move(error));
    }
    if (std::shared_ptr<const HiveSnapshot> cached = Cached(path_, IdentityOf(info))) return cached;

    Result<Loaded, RegistryError> loaded = Load(path_, root_);
    if (!loaded) {
      ReportHiveProblem(loaded.error().message);
      return Fail(loaded.error());
    }
    if (loaded->snapshot) {
      if (loaded->snapshot->exists) Remember(path_, loaded->snapshot);
      return loaded->snapshot;
    }
    // Not a hive: kept aside, then read again.
    if (Status kept = KeepAside(loaded->identity, loaded->problem, lockHeld); !kept) return Fail(kept.error());
  }
  return Fail(Unreadable(path_, "it keeps changing while being read."));
}

void HiveFile::SetAside(const HiveSnapshot& hive, const RegFileError& fault) const {
  if (!hive.exists) return;
  (void)KeepAside(hive.identity, fault, false);
  ForgetReadHives();
}

Status HiveFile::KeepAside(const FileIdentity& broken, const RegFileError& fault, bool lockHeld) const {
  // Under the lock, so that no writer replaces the file meanwhile.
  Result<std::string, std::string> aside = std::string();
  if (lockHeld) {
    aside = MoveAside(path_, broken);
  } else {
    Result<HiveLock, RegistryError> lock = HiveLock::Take(path_);
    aside = lock ? MoveAside(path_, broken) : Fail(lock.error().message);
  }
  if (!aside) {
    RegistryError error = Unreadable(path_, fault.Text() + ". It could not be moved aside (" + aside.error() +
                                                "), so it is left as it is; mend or remove it.");
    ReportHiveProblem(error.message);
    return Fail(std::move(error));
  }
  if (!aside->empty()) {
    ReportHiveProblem("The registry file " + Quoted(path_) + " could not be read (" + fault.Text() +
                      "). It has been kept as " + Quoted(*aside) + ", and an empty one is used in its place.");
  }
  return Done{};
}

Result<bool, RegistryError> HiveFile::Change(const Edit& edit) const {
  if (Result<std::string, std::string> prefix = files::EnsurePrefixFolder(); !prefix) {
    return Fail(RegistryError{RegistryError::Kind::WriteFailed, prefix.error()});
  }
  Result<HiveLock, RegistryError> lock = HiveLock::Take(path_);
  if (!lock) return Fail(lock.error());
  Result<std::shared_ptr<const HiveSnapshot>, RegistryError> current = ReadUnder(true);
  if (!current) return Fail(current.error());

  // The whole hive is checked here: a fault in a key no reader has asked for is found before any save.
  Result<HiveTree, RegFileError> tree = HiveTree::FromText((*current)->text, root_);
  mode_t mode = (*current)->exists ? (*current)->mode : 0600;
  if (!tree) {
    if (Status kept = KeepAside((*current)->identity, tree.error(), true); !kept) return Fail(kept.error());
    tree = HiveTree(root_);
    tree->SetBegunAfresh();
    mode = 0600;
  }
  Result<bool, RegistryError> changed = edit(*tree);
  if (!changed || !*changed) return changed;
  Result<std::shared_ptr<const HiveSnapshot>, RegistryError> saved = Save(WriteRegFile(*tree), mode);
  if (!saved) return Fail(saved.error());
  return true;
}

Result<std::shared_ptr<const HiveSnapshot>, RegistryError> HiveFile::Save(const std::string& text, mode_t mode) const {
  const std::string temporary = path_ + ".new";
  UniqueFd fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd) return Fail(Unsaved(path_, errno));
  struct stat info {};
  // The identity is taken after the rename, which may change the file's ctime.
  const bool written = ::fchmod(fd.Get(), mode) == 0 && WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0 &&
                       ::rename(temporary.c_str(), path_.c_str()) == 0 && ::fstat(fd.Get(), &info) == 0;
  if (!written) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return Fail(Unsaved(path_, error));
  }
  const std::string folder = path_.substr(0, path_.find_last_of('/') + 1);
  if (UniqueFd dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir) {
    ::fsync(dir.Get());
  }

  Result<RegFileText, RegFileError> parsed = RegFileText::Index(text);
  auto snapshot = std::make_shared<HiveSnapshot>();
  if (parsed) snapshot->text = std::move(*parsed);  // what we write always parses (the fuzz target checks it)
  snapshot->exists = true;
  snapshot->identity = IdentityOf(info);
  snapshot->mode = mode;
  snapshot->pin = std::move(fd);
  Remember(path_, snapshot);
  return std::shared_ptr<const HiveSnapshot>(std::move(snapshot));
}

}  // namespace kuc::registry
