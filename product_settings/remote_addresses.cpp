/*
 * Carries the maker's addresses between RemoteAddresses and the settings key. Reading does not
 * create the key and treats a missing key like an unreadable value, while writing creates it.
 * Every call opens its own Registry object, so no state is kept between calls.
 */
#include "product_settings/remote_addresses.h"

#include "kuc/maker.h"
#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"

namespace kuc::settings {

std::string DownloadLookupName(int site) { return "DownLoad" + std::to_string(site); }

RemoteAddresses MakerAddresses() {
  // Filled by position: the order must match the fields of RemoteAddresses, and a swap of two
  // strings would still compile.
  return {maker::kEMail, maker::kWebSiteUrl, maker::kDownload1Url, maker::kDownload2Url, maker::kDownload3Url};
}

std::optional<std::string> ReadDownloadUrl(int site) {
  registry::Registry key;
  if (!key.OpenKey(kSettingsKey, false)) return std::nullopt;
  Result<std::string, registry::RegistryError> url = key.ReadString(DownloadLookupName(site));
  if (!url) return std::nullopt;
  return std::move(*url);
}

Result<bool, registry::RegistryError> WriteRemoteAddresses(const RemoteAddresses& addresses) {
  registry::Registry key;
  if (!key.OpenKey(kSettingsKey, true)) return false;
  // The pairs refer to the caller's strings without copying them, and their order is the order of
  // writing.
  const std::pair<std::string_view, const std::string&> values[] = {{kEMailValue, addresses.EMail},
                                                                    {kWebSiteUrlValue, addresses.WebSiteURL},
                                                                    {kDownloadValues[0], addresses.Download1},
                                                                    {kDownloadValues[1], addresses.Download2},
                                                                    {kDownloadValues[2], addresses.Download3}};
  for (const auto& [name, text] : values) {
    // The first failure ends the loop without undoing anything: if "Download1" fails, "EMail" and
    // "WebSiteURL" already hold the new texts.
    if (registry::Status written = key.WriteString(name, text); !written) return Fail(written.error());
  }
  return true;
}

std::string ReadWebSiteUrl(std::string_view builtInAddress) {
  registry::Registry key;
  if (key.OpenKey(kSettingsKey, false)) {
    // Only a stored address is cut; the built-in one is returned whole.
    if (Result<std::string, registry::RegistryError> url = key.ReadString(kWebSiteUrlValue)) return CutSetting(*url);
  }
  return std::string(builtInAddress);
}

std::string ReadWebSiteUrl() { return ReadWebSiteUrl(maker::kWebSiteUrl); }

}  // namespace kuc::settings
