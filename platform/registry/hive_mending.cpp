#include "platform/registry/hive_mending.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/unique_fd.h"
#include "platform/registry/hive_errors.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/hive_lock.h"
#include "platform/registry/hive_reports.h"

namespace kuc::registry {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

}  // namespace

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

std::string FaultsText(const std::vector<RegFileError>& faults) {
  std::string text = faults.front().Text();
  if (faults.size() == 2) text += "; and 1 more line";
  if (faults.size() > 2) text += "; and " + std::to_string(faults.size() - 1) + " more lines";
  return text;
}

std::string LeftOut(const std::vector<RegFileError>& faults) {
  return faults.size() == 1 ? "that line is left out" : "those lines are left out";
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

}  // namespace kuc::registry
