// The maker's addresses in the settings key: written by the installer and by a data-file update (from the
// downloaded file), read by the update (the download URLs) and by the About window (the web site).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "platform/registry/registry_error.h"

namespace kuc::settings {

struct RemoteAddresses {
  std::string EMail;
  std::string WebSiteURL;
  std::string Download1;  // each a URL whose path ends in "/system/kuc1a.bin"
  std::string Download2;
  std::string Download3;

  bool operator==(const RemoteAddresses&) const = default;
};

// The addresses that are settings of the build (product/maker.cmake), which the installer writes.
RemoteAddresses MakerAddresses();

// The data-file update's lookup for site n (1 to 3): the settings key, not made, and its value
// "DownLoad" n. Nothing when the key does not open or holds no such string; the update then shows its
// registry message and tries the fallback URL.
std::optional<std::string> ReadDownloadUrl(int site);

// After a valid download: the settings key, made when missing, gets "EMail", "WebSiteURL", "Download1",
// "Download2" and "Download3" in that order. Whether the key opened (when it did not, the update skips
// the strings and shows no notice); the error is that of a write that failed.
Result<bool, registry::RegistryError> WriteRemoteAddresses(const RemoteAddresses& addresses);

// The About window's web-site address: the stored "WebSiteURL" (cut to 255 characters) when the settings
// key holds one, else the built-in address.
std::string ReadWebSiteUrl(std::string_view builtInAddress);
std::string ReadWebSiteUrl();  // with the maker's address of the build

}  // namespace kuc::settings
