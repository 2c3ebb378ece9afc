/*
 * Reads the uninstall entries from the registry, filters such a list by name, and cuts an
 * uninstall command into program and parameters. The three functions share no state: the registry
 * is read afresh at each call, and the other two work only on what they are handed.
 */
#include "tools/kuc-programs/installed_programs.h"

#include "platform/files/case_fold.h"
#include "platform/registry/registry.h"

namespace kuc::programs {
namespace {

constexpr std::string_view kUninstallParent = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

std::string ReadOr(const registry::Registry& key, std::string_view name, std::string fallback) {
  auto text = key.ReadString(name);
  return text ? *text : fallback;
}

}  // namespace

std::vector<InstalledProgram> InstalledPrograms() {
  registry::Registry parent;
  parent.SetRoot(registry::RootKey::LocalMachine);
  if (!parent.OpenKey(kUninstallParent, false)) return {};
  std::vector<InstalledProgram> programs;
  for (const std::string& name : parent.SubkeyNames()) {
    registry::Registry entry;
    entry.SetRoot(registry::RootKey::LocalMachine);
    // An entry that cannot be opened is left out, and the rest are still listed.
    if (!entry.OpenKey(std::string(kUninstallParent) + "\\" + name, false)) continue;
    programs.push_back({name, ReadOr(entry, "DisplayName", name), ReadOr(entry, "UninstallString", "")});
  }
  return programs;
}

std::vector<InstalledProgram> MatchingPrograms(const std::vector<InstalledProgram>& programs, std::string_view name,
                                               bool byKey) {
  std::vector<InstalledProgram> matching;
  for (const InstalledProgram& program : programs) {
    const bool named = files::EqualsIgnoringCase(program.key, name) ||
                       (!byKey && files::EqualsIgnoringCase(program.displayName, name));
    if (named) matching.push_back(program);
  }
  return matching;
}

std::optional<UninstallCall> SplitUninstallCommand(std::string_view command) {
  // Offsets found in the folded text are used on the command itself, so folding must keep the
  // length.
  const std::string folded = files::FoldCase(command);
  for (std::size_t at = folded.find(".EXE"); at != std::string::npos; at = folded.find(".EXE", at + 1)) {
    const std::size_t end = at + 4;
    if (end == command.size()) return UninstallCall{std::string(command), ""};
    // In C:\a.exe.d\b.exe /x the first match is followed by a dot, so the search goes on to b.exe,
    // leaving /x. Only one blank is dropped; further ones stay in the parameters.
    if (command[end] == ' ' || command[end] == '\t') {
      return UninstallCall{std::string(command.substr(0, end)), std::string(command.substr(end + 1))};
    }
  }
  return std::nullopt;
}

}  // namespace kuc::programs
