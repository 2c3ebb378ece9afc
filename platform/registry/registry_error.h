// What a registry operation reports when it cannot do what was asked.
#pragma once

#include <string>

#include "platform/base/result.h"

namespace kuc::registry {

struct RegistryError {
  enum class Kind {
    NotFound,        // no such key or value
    WrongType,       // the value exists with another type than the one asked for
    KeyDeleted,      // the open key has been deleted since it was opened
    InvalidName,     // a key name that the registry cannot hold
    HiveUnreadable,  // the hive file cannot be opened or read
    WriteFailed,     // the hive could not be locked or saved
  };
  Kind kind;
  std::string message;  // for the user, as it stands: "Invalid data type for 'MintoTray'"
};

// The value of an operation that gives nothing but success.
struct Done {};
using Status = Result<Done, RegistryError>;

}  // namespace kuc::registry
