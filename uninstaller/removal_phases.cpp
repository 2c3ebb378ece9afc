/*
 * Runs the removal phases in a fixed order and reports each step through the caller's callback. A
 * registry failure ends the run before the group and the files are touched, while a group that
 * stays is reported but does not change the result. The file phase alone then decides between
 * Complete and FilesRemain.
 */
#include "uninstaller/removal_phases.h"

#include <iterator>
#include <vector>

#include "platform/files/file_system.h"
#include "product_settings/installation_entries.h"
#include "product_settings/settings_key.h"
#include "uninstaller/display_path.h"
#include "uninstaller/group_check.h"

namespace kuc::uninstaller {
namespace {

constexpr std::string_view kEntryShown = "...\\CurrentVersion\\Uninstall\\Kavrin Unit Converter 1.5";

bool RemoveRegistryData(const AddLine& addLine) {
  addLine("Removing Registry Data:-");
  // No separator is added here, so the key's text has to bring its own leading backslash.
  const std::string settingsShown = "HKEY_CURRENT_USER" + std::string(settings::kSettingsKey);
  const settings::Removal key = settings::RemoveSettingsKey();
  bool removed = key != settings::Removal::Failed;
  if (key == settings::Removal::Removed) addLine("Removed : " + settingsShown);
  if (removed) {
    // The entry goes only after the settings key did not fail, so a failed key leaves the entry in
    // place. A result other than Removed or Failed adds no line and counts as success.
    const settings::Removal entry = settings::RemoveUninstallEntry();
    if (entry == settings::Removal::Removed) addLine("Removed : " + std::string(kEntryShown));
    if (entry == settings::Removal::Failed) {
      addLine("Failed : " + std::string(kEntryShown));
      removed = false;
    }
  } else {
    addLine("Failed : " + settingsShown);
  }
  if (!removed) addLine("Uninstall Failed!  Reboot and try again.");
  return removed;
}

void RemoveProgramGroup(const std::string& group, dde::TDdeClientConv& dde, const AddLine& addLine) {
  const std::vector<std::string> lines = ReplyLines(dde.RequestData(group));
  // With no reply the phase stays silent, without even its heading.
  if (lines.empty()) return;
  addLine("");
  addLine("Removing Icons from Start Menu:-");
  // The check comes first, so a refused group is never sent the macro; a refusal and a failed
  // macro both show as "Failed".
  const bool removed = MayDeleteGroup(lines, group) && dde.ExecuteMacro("[DeleteGroup(\"" + group + "\")]\r\n", true);
  addLine(removed ? "Removed : Program Group" : "Failed : Program Group");
}

// The temporary files that a writer killed before its rename left beside the installed files (an update
// of the data file, the installer): nothing else would remove them, and the folder would stay behind.
void RemoveLeftoverTemporaryFiles(const std::string& folder) {
  std::vector<std::string_view> names(std::begin(kProgramFiles), std::end(kProgramFiles));
  names.push_back(kUninstallerFile);
  files::DeleteLeftoverTemporaryFiles(folder, names);
}

bool RemoveProgramFiles(const std::string& folder, const AddLine& addLine) {
  addLine("");
  addLine("Removing Program Files:-");
  for (const std::string_view name : kProgramFiles) {
    const std::string path = folder + std::string(name);
    // A missing file is skipped without a line, so a second run gets past files the first one
    // deleted.
    if (!files::FileExists(path)) continue;
    const bool deleted = files::DeleteFile(path);
    addLine((deleted ? "Deleted : " : "Failed : ") + DisplayPath(path));
    if (!deleted) {
      addLine("Some files could not be removed!");
      return false;
    }
  }
  RemoveLeftoverTemporaryFiles(folder);
  return true;
}

}  // namespace

RemovalEnd RunRemovalPhases(const RemovalRequest& request, dde::TDdeClientConv& dde, const AddLine& addLine) {
  if (!RemoveRegistryData(addLine)) return RemovalEnd::UninstallFailed;
  if (request.groupName) RemoveProgramGroup(*request.groupName, dde, addLine);
  return RemoveProgramFiles(request.programFolder, addLine) ? RemovalEnd::Complete : RemovalEnd::FilesRemain;
}

std::optional<std::string> GroupNameArgument(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return std::nullopt;
  std::string name = arguments.front();
  // "Tools" in quotes has 7 characters and gives the 5 from index 1, Tools. A lone quote gives an
  // empty name, which still counts as a given name.
  if (!name.empty() && name.front() == '"') name = name.size() >= 2 ? name.substr(1, name.size() - 2) : "";
  return name;
}

}  // namespace kuc::uninstaller
