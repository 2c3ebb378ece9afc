#include "platform/registry/hive_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files/paths.h"
#include "platform/files/replacement_file.h"
#include "platform/registry/hive_cache.h"
#include "platform/registry/hive_errors.h"
#include "platform/registry/hive_lock.h"
#include "platform/registry/hive_pending.h"
#include "platform/registry/hive_reports.h"
#include "platform/registry/reg_file_writer.h"

namespace kuc::registry {
namespace {

constexpr int kReadAttempts = 4;  // a hive replaced again and again while being read: give up after this

std::shared_ptr<const HiveSnapshot> EmptyHive() {
  static const auto empty = std::make_shared<const HiveSnapshot>();
  return empty;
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
    if (std::shared_ptr<const HiveSnapshot> cached = CachedHive(path_, IdentityOf(info))) return cached;

    Result<Loaded, RegistryError> loaded = Load(path_, root_);
    if (!loaded) {
      ReportHiveProblem(loaded.error().message);
      return Fail(loaded.error());
    }
    if (!loaded->snapshot && loaded->identity == FileIdentity{}) return EmptyHive();  // gone meanwhile
    if (loaded->snapshot) {
      RememberHive(path_, loaded->snapshot);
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

}  // namespace kuc::registry
