/*
 * Waits as long as needed for the exclusive flock, then hands the locked descriptor to the
 * returned HiveLock.
 */
#include "platform/registry/hive_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <utility>

#include "platform/registry/hive_errors.h"

namespace kuc::registry {

Result<HiveLock, RegistryError> HiveLock::Take(const std::string& hivePath) {
  files::UniqueFd fd(::open((hivePath + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!fd) return Fail(Unsaved(hivePath, errno));
  // A signal can break off the wait, which is then begun again.
  while (::flock(fd.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) return Fail(Unsaved(hivePath, errno));
  }
  return HiveLock(std::move(fd));
}

}  // namespace kuc::registry
