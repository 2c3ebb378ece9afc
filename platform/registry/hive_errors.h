// The messages of a hive that cannot be read or saved, naming its file:
//   The registry file "/home/ann/.local/share/example/user.reg" could not be saved: No space left on device.
#pragma once

#include <cstring>
#include <string>

#include "platform/registry/registry_error.h"

namespace kuc::registry {

inline std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

inline RegistryError Unreadable(const std::string& path, const std::string& why) {
  return {RegistryError::Kind::HiveUnreadable, "The registry file " + Quoted(path) + " cannot be read: " + why};
}

inline RegistryError Unsaved(const std::string& path, const std::string& why) {
  return {RegistryError::Kind::WriteFailed, "The registry file " + Quoted(path) + " could not be saved: " + why};
}

inline RegistryError Unsaved(const std::string& path, int error) {
  return Unsaved(path, std::string(std::strerror(error)) + ".");
}

}  // namespace kuc::registry
