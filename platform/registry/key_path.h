// Registry key names: the two roots the programs use and the paths below them.
//
// A path is a list of key names separated by backslashes, "\Software\ExampleMaker\Writer"; a leading
// backslash means "from the root" (to the registry class, a path without one is taken from the key that
// is open). Key names are compared without regard to case and keep the case they were made with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuc::registry {

enum class RootKey { CurrentUser, LocalMachine };

// "HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE".
std::string_view RootName(RootKey root);

// The root a name stands for: the long names and the reg command's short ones ("HKCU", "HKLM"), in any case.
std::optional<RootKey> ParseRootName(std::string_view name);

// A key name may not be empty, hold a backslash or be longer than this.
inline constexpr std::size_t kMaxKeyNameLength = 255;

// Why a name cannot be kept in a hive, or nothing when it can. A key name may not be empty, be longer
// than kMaxKeyNameLength, hold a backslash (it parts the names of a path) or hold a line feed, a carriage return or a
// NUL (no [key] line could carry it); a value name may not hold those three either. A key name of "bad", a line feed
// and "y" gives: the key name "bad\ny" holds a line break or a NUL, which a registry file cannot keep.
std::optional<std::string> KeyNameProblem(std::string_view name);
std::optional<std::string> ValueNameProblem(std::string_view name);

// The key names of a path; empty names (a leading, doubled or trailing backslash) are dropped.
// "\Software\\ExampleMaker\" gives {"Software", "ExampleMaker"}.
std::vector<std::string> SplitKeyPath(std::string_view path);

// "Software\ExampleMaker\Writer" from its names.
std::string JoinKeyPath(const std::vector<std::string>& names);

// The full name of a key, as registry files and the reg command write it:
// "HKEY_CURRENT_USER\Software\ExampleMaker\Writer", or the root's name alone.
std::string FullKeyName(RootKey root, const std::vector<std::string>& names);

}  // namespace kuc::registry
