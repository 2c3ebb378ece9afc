// The command line of kreg, in the syntax of Windows' reg command:
//
//   kreg query KEY [/v NAME | /ve] [/s]
//   kreg add KEY [/v NAME | /ve] [/t REG_SZ|REG_EXPAND_SZ|REG_DWORD] [/d DATA] [/f]
//   kreg delete KEY [/v NAME | /ve | /va] /f
//   kreg export KEY FILE [/y]
//   kreg import FILE
//
// KEY is a root, HKCU or HKLM (or HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE), then a backslash and the path:
// HKCU\Software\BrevaneNewMedia\Convert. Switches may begin with / or -, in any case.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/registry/key_path.h"
#include "platform/registry/value.h"

namespace kuc::kreg {

struct Command {
  enum class Verb { Query, Add, Delete, Export, Import } verb = Verb::Query;
  registry::RootKey root = registry::RootKey::CurrentUser;
  std::vector<std::string> keyPath;      // below the root, Windows-1252
  std::optional<std::string> valueName;  // /v NAME; "" for /ve
  bool allValues = false;                // /va
  bool recursive = false;                // /s
  registry::ValueType type = registry::ValueType::String;
  std::string data;    // /d, Windows-1252
  bool force = false;  // /f, or /y for export
  std::string file;    // export and import, a Linux path
};

// The command, or what is wrong with the arguments (UTF-8, as they came).
Result<Command, std::string> ParseCommandLine(const std::vector<std::string>& arguments);

inline constexpr const char* kUsage =
    "usage: kreg query KEY [/v NAME | /ve] [/s]\n"
    "       kreg add KEY [/v NAME | /ve] [/t REG_SZ|REG_EXPAND_SZ|REG_DWORD] [/d DATA] [/f]\n"
    "       kreg delete KEY [/v NAME | /ve | /va] /f\n"
    "       kreg export KEY FILE [/y]\n"
    "       kreg import FILE\n"
    "KEY: HKCU\\path or HKLM\\path (also HKEY_CURRENT_USER\\..., HKEY_LOCAL_MACHINE\\...)\n";

}  // namespace kuc::kreg
