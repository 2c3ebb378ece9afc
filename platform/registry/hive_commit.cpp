// The commit of a change: of one hive, or of both hives as one (HiveFile::ChangeBoth), all or nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/random_text.h"
#include "platform/files/prefix.h"
#include "platform/registry/hive_cache.h"
#include "platform/registry/hive_errors.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/hive_mending.h"
#include "platform/registry/hive_pending.h"
#include "platform/registry/hive_reports.h"

namespace kuc::registry {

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
    RememberHive(p->hive->path_, p->saved);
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
