// The advisory lock of one hive (flock on user.reg.lock beside user.reg), under which every writer
// changes it: held while the object lives, and released by the system when the process dies.
#pragma once

#include <string>
#include <utility>

#include "platform/base/result.h"
#include "platform/files/unique_fd.h"
#include "platform/registry/registry_error.h"

namespace kuc::registry {

class HiveLock {
 public:
  // Waits for the lock of the hive at that path; the error is a writer's, naming the hive.
  static Result<HiveLock, RegistryError> Take(const std::string& hivePath);

 private:
  explicit HiveLock(files::UniqueFd fd) : fd_(std::move(fd)) {}
  files::UniqueFd fd_;
};

}  // namespace kuc::registry
