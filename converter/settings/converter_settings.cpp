/*
 * Moves the skin path and proxy text between the registry and the in-memory settings, each call
 * opening its own key. Reads open the key without creating it, and StoredString turns a failed
 * read into nothing, so callers choose a default or keep what they have. Only SaveSettings writes,
 * and it alone reports a registry error.
 */
#include "converter/settings/converter_settings.h"

#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"

namespace kuc::settings {
namespace {

std::optional<std::string> StoredString(const registry::Registry& key, std::string_view name) {
  Result<std::string, registry::RegistryError> text = key.ReadString(name);
  if (!text) return std::nullopt;
  return std::move(*text);
}

}  // namespace

std::string DefaultSkinPath(std::string_view programFolder) {
  return files::AppendFileName(programFolder, kDefaultSkinFileName);
}

InMemorySettings ReadStartupSettings(std::string_view programFolder) {
  std::string skin;
  std::string proxy;
  bool minimiseToTray = true;
  registry::Registry key;
  if (key.OpenKey(kSettingsKey, false)) {
    skin = StoredString(key, kSkinNameValue).value_or(DefaultSkinPath(programFolder));
    const Result<std::int32_t, registry::RegistryError> tray = key.ReadInteger(kMinToTrayValue);
    // A missing or mistyped value counts as true; only a stored 0 turns it off.
    minimiseToTray = !tray || *tray != 0;
    proxy = StoredString(key, kProxyValue).value_or("");
  }
  InMemorySettings settings(skin, proxy, minimiseToTray);
  // Tests the path as InMemorySettings cut it, so an overlong path that no longer names a file
  // also falls back to the default.
  if (!files::FileExists(settings.CurrentSkin())) settings.SetCurrentSkin(DefaultSkinPath(programFolder));
  return settings;
}

Result<bool, registry::RegistryError> SaveSettings(std::string_view skinPath, std::string_view proxyText) {
  registry::Registry key;
  if (!key.OpenKey(kSettingsKey, true)) return false;
  // The skin is written first, so a failed proxy write returns an error with the new skin already
  // stored.
  for (const auto& [name, text] : {std::pair{kSkinNameValue, skinPath}, std::pair{kProxyValue, proxyText}}) {
    if (registry::Status written = key.WriteString(name, text); !written) return Fail(written.error());
  }
  return true;
}

void ReadCancelSettings(InMemorySettings& settings) {
  registry::Registry key;
  if (!key.OpenKey(kSettingsKey, false)) return;
  if (const std::optional<std::string> skin = StoredString(key, kSkinNameValue)) settings.SetCurrentSkin(*skin);
  if (const std::optional<std::string> proxy = StoredString(key, kProxyValue)) settings.SetCurrentProxy(*proxy);
}

std::optional<std::string> ReadSystemProxy() {
  registry::Registry key;
  if (!key.OpenKey(kInternetSettingsKey, false)) return std::nullopt;
  return StoredString(key, kProxyServerValue);
}

}  // namespace kuc::settings
