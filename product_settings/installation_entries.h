// The installer's and the uninstaller's registry steps: the settings key's addresses and the uninstall
// entry that the installer writes, and their removal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "product_settings/remote_addresses.h"

namespace kuc::settings {

// The uninstall command: the installation folder, "\Remover.exe", runs of backslashes collapsed; when the
// installer made a program group, a space and the group's name in double quotes.
// UninstallCommand("C:\Program Files\Kavrin_UC\", "Kavrin Unit Converter v1.5") gives
// C:\Program Files\Kavrin_UC\Remover.exe "Kavrin Unit Converter v1.5"
std::string UninstallCommand(std::string_view installFolder, std::optional<std::string_view> groupName);

struct Registration {
  bool settingsWritten = false;        // the settings key opened and took all five addresses
  bool uninstallEntryWritten = false;  // the uninstall entry opened and took both values
};

// The installer's registration step: the settings key, made when missing, gets "EMail", "WebSiteURL",
// "Download1", "Download2", "Download3"; then under HKEY_LOCAL_MACHINE the uninstall entry, made when
// missing, gets "DisplayName" and "UninstallString". A key that cannot be opened (or written) is
// skipped; the installer shows no message for it.
Registration RegisterInstallation(const RemoteAddresses& addresses, std::string_view uninstallCommand);

enum class Removal {
  Removed,  // the key existed and is deleted
  Absent,   // there was no such key, which counts as removed
  Failed,   // the key exists and could not be deleted
};

// The uninstaller's registry phase, one key each: the settings key under HKEY_CURRENT_USER, and the
// uninstall entry under HKEY_LOCAL_MACHINE, each deleted with everything in it.
Removal RemoveSettingsKey();
Removal RemoveUninstallEntry();

}  // namespace kuc::settings
