#include "platform/registry/hive_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/base/random_text.h"
#include "platform/files/paths.h"
#include "platform/files/prefix.h"
#include "platform/files/replacement_file.h"
#include "platform/registry/hive_reports.h"
#include "platform/registry/reg_file_writer.h"

namespace kuc::registry {
namespace {

constexpr int kReadAttempts = 4;  // a hive replaced again and again while being read: give up after this

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

RegistryError Unreadable(const std::string& path, const std::string& why) {
  return {RegistryError::Kind::HiveUnreadable, "The registry file " + Quoted(path) + " cannot be read: " + why};
}

RegistryError Unsaved(const std::string& path, const std::string& why) {
  return {RegistryError::Kind::WriteFailed, "The registry file " + Quoted(path) + " could not be saved: " + why};
}

RegistryError Unsaved(const std::string& path, int error) {
  return Unsaved(path, std::string(std::strerror(error)) + ".");
}

FileIdentity IdentityOf(const struct stat& info) {
  return {info.st_dev,          info.st_ino,         info.st_size,        info.st_mtim.tv_sec,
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

void ForgetReadHive(const std::string& path) {
  const std::lock_guard<std::mutex> lock(cacheMutex);
  Cache().erase(path);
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
    files::UniqueFd fd(::open((hivePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd) return Fail(Unsaved(hivePath, errno));
    while (::flock(fd.Get(), LOCK_EX) != 0) {
      if (errno != EINTR) return Fail(Unsaved(hivePath, errno));
    }
    return HiveLock(std::move(fd));
  }

 private:
  explicit HiveLock(files::UniqueFd fd) : fd_(std::move(fd)) {}
  files::UniqueFd fd_;
};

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

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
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

// Keeps the hive as it was read under the first free name path.broken-N before a mended hive replaces it:
// a second link to the file itself when it is still the one read, else (or where links cannot be made) a
// copy of the bytes read. Gives the name, or why no copy could be kept.
Result<std::string, std::string> KeepCopy(const std::string& path, const FileIdentity& read, std::string_view bytes) {
  struct stat info {};
  bool linkable = ::stat(path.c_str(), &info) == 0 && IdentityOf(info) == read;
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = path + ".broken-" + std::to_string(n);
    if (linkable) {
      if (::link(path.c_str(), aside.c_str()) == 0) return aside;
      if (errno == EEXIST) continue;
      linkable = false;
    }
    files::UniqueFd fd(::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd && errno == EEXIST) continue;
    if (!fd || !WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0) {
      const int error = errno;
      if (fd) ::unlink(aside.c_str());
      return Fail(std::string(std::strerror(error)));
    }
    return aside;
  }
  return Fail(std::string("too many broken registry files beside it"));
}

// Removes the new hives that writers killed during a save left beside the hive (files/replacement_file.h
// names them ".user.reg." and a suffix). Only a writer holding the lock makes one, so under the lock
// every such file is stale.
void RemoveStaleNewHives(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string stale = "." + path.substr(slash + 1) + ".";
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.size() > stale.size() && name.starts_with(stale)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

// "line 3: a backslash ..." and, when there are more, how many.
std::string FaultsText(const std::vector<RegFileError>& faults) {
  std::string text = faults.front().Text();
  if (faults.size() == 2) text += "; and 1 more line";
  if (faults.size() > 2) text += "; and " + std::to_string(faults.size() - 1) + " more lines";
  return text;
}

std::string LeftOut(const std::vector<RegFileError>& faults) {
  return faults.size() == 1 ? "that line is left out" : "those lines are left out";
}

struct Loaded {
  std::shared_ptr<HiveSnapshot> snapshot;  // null when the file is no registry file at all
  RegFileError problem;
  FileIdentity identity;
};

Result<Loaded, RegistryError> Load(const std::string& path, RootKey root) {
  // Non-blocking, so that a named pipe put in the hive's place cannot hold the program: its type is
  // checked before anything is read.
  files::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!fd) {
    if (errno == ENOENT) return Loaded{};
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
  Result<RegFileText, RegFileError> text = RegFileText::Index(std::move(bytes), root);
  if (!text) return Loaded{nullptr, text.error(), IdentityOf(info)};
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

Result<std::shared_ptr<const HiveSnapshot>, RegistryError> HiveFile::Read() const { return ReadUnder(false, nullptr); }

Result<std::shared_ptr<const HiveSnapshot>, RegistryError> HiveFile::ReadUnder(bool lockHeld, bool* setAside) const {
  for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
    struct stat info {};
    const bool found = ::stat(path_.c_str(), &info) == 0;
    if (!found && errno == ENOENT) return EmptyHive();
    if (!found || !S_ISREG(info.st_mode)) {
      RegistryError error = Unreadable(path_, found ? "it is not a file." : std::string(std::strerror(errno)) + ".");
      ReportHiveProblem(error.message);
      return Fail(std::move(error));
    }
    if (std::shared_ptr<const HiveSnapshot> cached = Cached(path_, IdentityOf(info))) return cached;

    Result<Loaded, RegistryError> loaded = Load(path_, root_);
    if (!loaded) {
      ReportHiveProblem(loaded.error().message);
      return Fail(loaded.error());
    }
    if (!loaded->snapshot && loaded->identity == FileIdentity{}) return EmptyHive();  // gone meanwhile
    if (loaded->snapshot) {
      Remember(path_, loaded->snapshot);
      if (lockHeld || !loaded->snapshot->text.HasFaults()) return std::shared_ptr<const HiveSnapshot>(loaded->snapshot);
      Mend(*loaded->snapshot);  // then read again: the mended hive, or this one if it could not be mended
      continue;
    }
    // Not a hive: kept aside, then read again.
    if (Status kept = KeepAside(loaded->identity, loaded->problem, lockHeld); !kept) return Fail(kept.error());
    if (setAside) *setAside = true;
  }
  return Fail(Unreadable(path_, "it keeps changing while being read."));
}

void HiveFile::Mend(const HiveSnapshot& hive) const {
  if (!hive.exists || hive.mendTried.exchange(true)) return;
  const std::vector<RegFileError> faults = hive.text.Faults();
  Result<bool, RegistryError> mended = Change([](HiveTree&) -> Result<bool, RegistryError> { return false; });
  if (!mended && !faults.empty()) {
    ReportHiveProblem("The registry file " + Quoted(path_) + " could not be read whole (" + FaultsText(faults) +
                      "): " + LeftOut(faults) + " and everything else is in effect, but it could not be mended. " +
                      mended.error().message);
  }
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

// One hive's part of a change, from its lock to its new file written beside it.
struct HiveFile::Pending {
  const HiveFile* hive = nullptr;
  std::optional<HiveLock> lock;
  std::shared_ptr<const HiveSnapshot> current;
  std::vector<RegFileError> faults;  // lines of the current hive that are left out
  bool save = false;
  std::shared_ptr<HiveSnapshot> saved;  // the text that will be in place
  std::optional<files::ReplacementFile> file;
};

Result<HiveFile::Pending, RegistryError> HiveFile::Prepare(const Edit& edit) const {
  Pending pending;
  pending.hive = this;
  Result<HiveLock, RegistryError> lock = HiveLock::Take(path_);
  if (!lock) return Fail(lock.error());
  pending.lock.emplace(std::move(*lock));
  RemoveStaleNewHives(path_);
  bool setAside = false;
  Result<std::shared_ptr<const HiveSnapshot>, RegistryError> current = ReadUnder(true, &setAside);
  if (!current) return Fail(current.error());
  pending.current = *current;

  // The whole hive is checked here: a line no reader has looked at is found before any save.
  Result<HiveTree, RegFileError> tree = HiveTree::FromText((*current)->text, root_);
  if (!tree) return Fail(Unreadable(path_, tree.error().Text()));
  pending.faults = (*current)->text.Faults();
  // A key whose [key] line was left out, or a hive begun anew, is made again by the writer that writes to
  // it, so that the change the user asked for is not lost.
  if (setAside || !pending.faults.empty()) tree->SetBegunAfresh();
  Result<bool, RegistryError> changed = edit(*tree);
  if (!changed) return Fail(changed.error());
  pending.save = *changed || !pending.faults.empty();
  if (!pending.save) return pending;

  std::optional<std::string> text = WriteRegFileWithin(*tree, kMaxRegFileSize);
  if (!text) {
    return Fail(Unsaved(path_, "it would be larger than the " + std::to_string(kMaxRegFileSize >> 20) +
                                   " MB a registry file may hold, so it is left as it was."));
  }
  Result<RegFileText, RegFileError> readBack = RegFileText::Parse(std::move(*text));
  if (!readBack) {
    return Fail(Unsaved(
        path_, "what would be written does not read back (" + readBack.error().Text() + "), so it is left as it was."));
  }
  const mode_t mode = (*current)->exists && !setAside ? (*current)->mode : 0600;
  Result<files::ReplacementFile, int> file = files::ReplacementFile::Create(path_, 0600);
  if (!file) return Fail(Unsaved(path_, file.error()));
  if (const int error = file->SetMode(mode); error != 0) return Fail(Unsaved(path_, error));
  if (const int error = file->Write(readBack->Bytes()); error != 0) return Fail(Unsaved(path_, error));
  pending.file.emplace(std::move(*file));
  pending.saved = std::make_shared<HiveSnapshot>();
  pending.saved->text = std::move(*readBack);
  pending.saved->exists = true;
  pending.saved->mode = mode;
  return pending;
}

Result<bool, RegistryError> HiveFile::Change(const Edit& edit) const { return ChangeAll({{this, &edit}}); }

namespace {

// A hive's file as it was before a change of several hives replaced it: kept under a second name beside
// it (".user.reg." and 12 letters, the pattern of the replacement's own temporary files) until the change
// is complete, when the name goes. Restore puts the file back (or removes the new one, when there was
// none before).
class HiveBackup {
 public:
  static Result<HiveBackup, int> Take(const std::string& path) {
    HiveBackup backup;
    backup.path_ = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno == ENOENT) return backup;
      return Fail(errno);
    }
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    for (int attempt = 0; attempt < 8; ++attempt) {
      std::string second = folder + "." + name + "." + RandomText("abcdefghijklmnopqrstuvwxyz0123456789", 12);
      if (::link(path.c_str(), second.c_str()) == 0) {
        backup.second_ = std::move(second);
        return backup;
      }
      if (errno != EEXIST) return Fail(errno);
    }
    return Fail(EEXIST);
  }

  HiveBackup() = default;
  HiveBackup(HiveBackup&& other) noexcept
      : path_(std::move(other.path_)), second_(std::exchange(other.second_, std::nullopt)) {}
  HiveBackup& operator=(HiveBackup&&) = delete;
  ~HiveBackup() {
    if (second_) ::unlink(second_->c_str());
  }

  const std::string& Path() const { return path_; }

  // 0 or errno.
  int Restore() {
    if (!second_) return ::unlink(path_.c_str()) == 0 || errno == ENOENT ? 0 : errno;
    if (::rename(second_->c_str(), path_.c_str()) != 0) return errno;
    second_.reset();
    return 0;
  }

 private:
  std::string path_;
  std::optional<std::string> second_;
};

// The error of a change that failed after the hives in `replaced` were replaced: they are put back, and
// the message says so, or names each that could not be put back and so holds the change.
RegistryError Undone(RegistryError error, std::vector<HiveBackup>& replaced) {
  for (auto backup = replaced.rbegin(); backup != replaced.rend(); ++backup) {
    ForgetReadHive(backup->Path());
    if (const int problem = backup->Restore(); problem != 0) {
      error.message += " The registry file " + Quoted(backup->Path()) +
                       " holds the change, as it could not be put back as it was: " + std::strerror(problem) + ".";
    } else {
      error.message += " The registry file " + Quoted(backup->Path()) + " was put back as it was.";
    }
  }
  return error;
}

}  // namespace

Result<bool, RegistryError> HiveFile::ChangeBoth(const Edit& currentUser, const Edit& localMachine) {
  const HiveFile user(RootKey::CurrentUser);
  const HiveFile machine(RootKey::LocalMachine);
  return ChangeAll({{&user, &currentUser}, {&machine, &localMachine}});
}

// The hives in the order given, which every caller gives as HKEY_CURRENT_USER before HKEY_LOCAL_MACHINE.
Result<bool, RegistryError> HiveFile::ChangeAll(const std::vector<std::pair<const HiveFile*, const Edit*>>& changes) {
  if (Result<std::string, std::string> prefix = files::EnsurePrefixFolder(); !prefix) {
    return Fail(RegistryError{RegistryError::Kind::WriteFailed, prefix.error()});
  }
  std::vector<Pending> pending;
  for (const auto& [hive, edit] : changes) {
    Result<Pending, RegistryError> prepared = hive->Prepare(*edit);
    if (!prepared) return Fail(prepared.error());
    pending.push_back(std::move(*prepared));
  }
  // The hives as they were are kept before any is replaced.
  std::vector<std::string> kept(pending.size());
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const Pending& p = pending[i];
    if (!p.save || p.faults.empty()) continue;
    Result<std::string, std::string> copy = KeepCopy(p.hive->path_, p.current->identity, p.current->text.Bytes());
    if (!copy) {
      return Fail(Unsaved(p.hive->path_,
                          "the lines that cannot be read would be lost, and no copy of it could be "
                          "kept (" +
                              copy.error() + "), so it is left as it was."));
    }
    kept[i] = *copy;
  }
  // All or nothing: every new hive is on disk before any is renamed, and each but the last keeps its old
  // file under a second name until the last is in place, so that a rename that fails puts back the ones
  // before it.
  for (Pending& p : pending) {
    if (!p.save) continue;
    if (const int error = p.file->Flush(); error != 0) return Fail(Unsaved(p.hive->path_, error));
  }
  std::vector<std::pair<Pending*, files::CommittedFile>> committed;
  std::vector<HiveBackup> backups;
  const auto lastSave = std::find_if(pending.rbegin(), pending.rend(), [](const Pending& p) { return p.save; });
  for (Pending& p : pending) {
    if (!p.save) continue;
    if (&p != &*lastSave) {
      Result<HiveBackup, int> backup = HiveBackup::Take(p.hive->path_);
      if (!backup) return Fail(Undone(Unsaved(p.hive->path_, backup.error()), backups));
      backups.push_back(std::move(*backup));
    }
    Result<files::CommittedFile, int> file = p.file->CommitKeepingOpen();
    if (!file) {
      if (&p != &*lastSave) backups.pop_back();  // this hive was not replaced
      return Fail(Undone(Unsaved(p.hive->path_, file.error()), backups));
    }
    committed.emplace_back(&p, std::move(*file));
  }
  bool saved = false;
  for (auto& [p, file] : committed) {
    saved = true;
    p->saved->identity = IdentityOf(file.status);
    p->saved->pin = std::move(file.fd);
    Remember(p->hive->path_, p->saved);
    if (!p->faults.empty()) {
      const std::size_t i = static_cast<std::size_t>(p - pending.data());
      ReportHiveProblem("The registry file " + Quoted(p->hive->path_) + " could not be read whole (" +
                        FaultsText(p->faults) + "): " + LeftOut(p->faults) +
                        ", everything else is in effect and has been saved again, and the file as it was is "
                        "kept as " +
                        Quoted(kept[i]) + ".");
    }
  }
  return saved;
}

}  // namespace kuc::registry
