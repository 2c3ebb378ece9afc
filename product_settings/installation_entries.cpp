/*
 * Writes and removes an installation's registry entries. RegisterInstallation handles the settings
 * and the uninstall entry independently, so a failure in one does not stop the other. Both
 * removals go through RemoveKey and differ in root and key.
 */
#include "product_settings/installation_entries.h"

#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"

namespace kuc::settings {
namespace {

std::string CollapseBackslashes(std::string_view path) {
  std::string collapsed;
  for (const char c : path) {
    if (c == '\\' && collapsed.ends_with('\\')) continue;
    collapsed += c;
  }
  return collapsed;
}

Removal RemoveKey(registry::RootKey root, std::string_view key) {
  registry::Registry registry;
  registry.SetRoot(root);
  // Asked first, so that a missing key can be told from a failed deletion.
  if (!registry.KeyExists(key)) return Removal::Absent;
  return registry.DeleteKey(key) ? Removal::Removed : Removal::Failed;
}

}  // namespace

std::string UninstallCommand(std::string_view installFolder, std::optional<std::string_view> groupName) {
  // A folder ending in a backslash gives two in a row here, which collapse to one. The group name
  // is added afterwards and keeps its own backslashes.
  std::string command = CollapseBackslashes(std::string(installFolder) + "\\" + std::string(kUninstallerFileName));
  if (groupName) command += " \"" + std::string(*groupName) + "\"";
  return command;
}

Registration RegisterInstallation(const RemoteAddresses& addresses, std::string_view uninstallCommand) {
  Registration done;
  Result<bool, registry::RegistryError> settings = WriteRemoteAddresses(addresses);
  // True needs both: no write failed, and the key opened.
  done.settingsWritten = settings && *settings;

  registry::Registry registry;
  registry.SetRoot(registry::RootKey::LocalMachine);
  if (registry.OpenKey(kUninstallKey, true)) {
    // If the display name fails, the uninstall command is not attempted.
    done.uninstallEntryWritten = registry.WriteString(kDisplayNameValue, kDisplayName).has_value() &&
                                 registry.WriteString(kUninstallStringValue, uninstallCommand).has_value();
  }
  return done;
}

Removal RemoveSettingsKey() { return RemoveKey(registry::RootKey::CurrentUser, kSettingsKey); }

Removal RemoveUninstallEntry() { return RemoveKey(registry::RootKey::LocalMachine, kUninstallKey); }

}  // namespace kuc::settings
