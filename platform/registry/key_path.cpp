#include "platform/registry/key_path.h"

#include <algorithm>

#include "platform/base/printable.h"
#include "platform/files/case_fold.h"

namespace kuc::registry {

std::string_view RootName(RootKey root) {
  return root == RootKey::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::optional<RootKey> ParseRootName(std::string_view name) {
  using files::EqualsIgnoringCase;
  if (EqualsIgnoringCase(name, "HKEY_CURRENT_USER") || EqualsIgnoringCase(name, "HKCU")) return RootKey::CurrentUser;
  if (EqualsIgnoringCase(name, "HKEY_LOCAL_MACHINE") || EqualsIgnoringCase(name, "HKLM")) return RootKey::LocalMachine;
  return std::nullopt;
}

namespace {

bool HoldsLineBreakOrNul(std::string_view name) {
  return name.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

constexpr const char* kCannotKeep = " holds a line break or a NUL, which a registry file cannot keep";

}  // namespace

std::optional<std::string> KeyNameProblem(std::string_view name) {
  if (name.empty()) return std::string("a key name cannot be empty");
  if (name.size() > kMaxKeyNameLength) return std::string("a key name cannot be longer than 255 characters");
  if (name.find('\\') != std::string_view::npos) return "the key name \"" + Printable(name) + "\" holds a backslash";
  if (HoldsLineBreakOrNul(name)) return "the key name \"" + Printable(name) + "\"" + kCannotKeep;
  return std::nullopt;
}

std::optional<std::string> ValueNameProblem(std::string_view name) {
  if (HoldsLineBreakOrNul(name)) return "the value name \"" + Printable(name) + "\"" + kCannotKeep;
  return std::nullopt;
}

std::vector<std::string> SplitKeyPath(std::string_view path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('\\', start), path.size());
    if (end > start) names.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

std::string JoinKeyPath(const std::vector<std::string>& names) {
  std::string path;
  for (const std::string& name : names) {
    if (!path.empty()) path += '\\';
    path += name;
  }
  return path;
}

std::string FullKeyName(RootKey root, const std::vector<std::string>& names) {
  std::string full(RootName(root));
  for (const std::string& name : names) full += "\\" + name;
  return full;
}

}  // namespace kuc::registry
