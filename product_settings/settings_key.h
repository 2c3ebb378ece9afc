// Every registry key and value that the four programs use, fixed once for all of them.
//
//   HKEY_CURRENT_USER\Software\BrevaneNewMedia\Convert            the settings key
//     "SkinName"   string   the skin file in effect           default: the program folder's default.kcs
//     "MintoTray"  integer  minimise to the notification area default: true; non-zero is true
//     "Proxy"      string   "[username:password@]proxy_address:port_number"   default: empty, direct
//     "LastCategory", "LastUnit", "LastQuantity"  strings  the last conversion (last_conversion.h)
//     "EMail", "WebSiteURL", "Download1" .. "Download3"   strings, the maker's addresses, written by the
//                           installer and by a data-file update
//   HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kavrin Unit Converter 1.5
//     "DisplayName", "UninstallString"                     the uninstall entry, written by the installer
//   HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Internet Settings
//     "ProxyServer"                                        the system's, only read (Detect)
//
// The uninstaller deletes the settings key and the uninstall entry.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/registry/internet_settings.h"

namespace kuc::settings {

inline constexpr std::string_view kSettingsKey = "\\Software\\BrevaneNewMedia\\Convert";
inline constexpr std::string_view kSkinNameValue = "SkinName";
inline constexpr std::string_view kMinToTrayValue = "MintoTray";
inline constexpr std::string_view kProxyValue = "Proxy";
inline constexpr std::string_view kLastCategoryValue = "LastCategory";
inline constexpr std::string_view kLastUnitValue = "LastUnit";
inline constexpr std::string_view kLastQuantityValue = "LastQuantity";
inline constexpr std::string_view kEMailValue = "EMail";
inline constexpr std::string_view kWebSiteUrlValue = "WebSiteURL";
inline constexpr std::string_view kDownloadValues[] = {"Download1", "Download2", "Download3"};

// The name under which the data-file update looks up site n's URL: "DownLoad" and the digit. It reaches
// "Download1" .. "Download3", value names being compared without regard to case.
std::string DownloadLookupName(int site);

inline constexpr std::string_view kUninstallKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kavrin Unit Converter 1.5";
inline constexpr std::string_view kUninstallKeyName = "Kavrin Unit Converter 1.5";
inline constexpr std::string_view kDisplayNameValue = "DisplayName";
inline constexpr std::string_view kDisplayName = "Kavrin Unit Converter 1.5";
inline constexpr std::string_view kUninstallStringValue = "UninstallString";
inline constexpr std::string_view kUninstallerFileName = "Remover.exe";

inline constexpr std::string_view kInternetSettingsKey = registry::kInternetSettingsKey;
inline constexpr std::string_view kProxyServerValue = registry::kProxyServerValue;

inline constexpr std::string_view kDefaultSkinFileName = "default.kcs";

// The converter keeps its settings texts in buffers of this many characters; longer texts are cut.
inline constexpr std::size_t kMaxSettingLength = 255;

// A settings text as the converter keeps it: its first 255 characters.
inline std::string CutSetting(std::string_view text) { return std::string(text.substr(0, kMaxSettingLength)); }

}  // namespace kuc::settings
