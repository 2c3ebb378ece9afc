// The system's list of installed programs ("Add/Remove Programs"): the uninstall entries under
// HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall, and the start of an entry's
// uninstall command.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuc::programs {

struct InstalledProgram {
  std::string key;          // the entry's key name
  std::string displayName;  // "DisplayName", or the key name when it has none
  std::string uninstallCommand;
};

std::vector<InstalledProgram> InstalledPrograms();

// The entries a name asks for: those whose display name or key name is the name, without regard to
// case; with byKey, those whose key name is. More than one is a choice the caller must not make alone.
std::vector<InstalledProgram> MatchingPrograms(const std::vector<InstalledProgram>& programs, std::string_view name,
                                               bool byKey);

// An uninstall command split as the system's list runs it: the program is the text up to the first
// ".exe" followed by a blank or the end (the folder part is not quoted, so it may hold blanks), the rest
// after that blank its parameters.
//
//   C:\Program Files\Kavrin_UC\Remover.exe "Kavrin Unit Converter v1.5"
//     -> program C:\Program Files\Kavrin_UC\Remover.exe, parameters "Kavrin Unit Converter v1.5"
struct UninstallCall {
  std::string program;
  std::string parameters;
};
std::optional<UninstallCall> SplitUninstallCommand(std::string_view command);

}  // namespace kuc::programs
