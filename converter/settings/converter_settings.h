// The converter's own reads and writes of the settings key: at start-up, and in the preferences window
// (Save, Cancel, Detect).
//
// A missing key or value is never an error: each reader takes the value's default. A value stored with
// the wrong type (a "MintoTray" that is a string, a "SkinName" that is an integer) counts as missing, so
// the converter starts as on a machine where it was never set, rather than stopping with an error.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "converter/settings/in_memory_settings.h"
#include "platform/base/result.h"
#include "platform/registry/registry_error.h"

namespace kuc::settings {

// The default skin: the program's folder followed by "default.kcs", with a backslash between them only
// when the folder does not already end in one.
std::string DefaultSkinPath(std::string_view programFolder);

// Start-up (the input window's creation): the settings key, opened without being made, gives
// CurrentSkin ("SkinName", else the default skin), MinimiseToTray ("MintoTray" non-zero, else true) and
// CurrentProxy ("Proxy", else empty). When no file exists at CurrentSkin, the default skin is used in its
// place; the stored value is left as it is.
InMemorySettings ReadStartupSettings(std::string_view programFolder);

// Save: the settings key, made when missing, gets "SkinName" and then "Proxy". Whether the key opened
// (when it did not, nothing is written and the window shows no message); the error is that of a write
// that failed.
Result<bool, registry::RegistryError> SaveSettings(std::string_view skinPath, std::string_view proxyText);

// Cancel: when the settings key opens (it is not made), CurrentSkin takes the stored "SkinName" and
// CurrentProxy the stored "Proxy", each only when it is stored; the rest stays as it is.
void ReadCancelSettings(InMemorySettings& settings);

// Detect: the system's "ProxyServer" from the Internet settings key (or http_proxy in its place); nothing
// when there is none, and the window says "Unable to determine proxy settings.".
std::optional<std::string> ReadSystemProxy();

}  // namespace kuc::settings
