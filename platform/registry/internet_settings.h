// The system's Internet settings key and its "ProxyServer" value, which a program reads to detect the proxy.
//
// On Linux the proxy is set by the http_proxy environment variable, so when the hive does not hold
// "ProxyServer", the registry offers the variable's host and port in its place, read-only (it is never
// written to a hive): with http_proxy=http://ann:secret@proxy.example:3128/ the value reads
// "proxy.example:3128". The user name and password are left out, as Windows' value holds none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kuc::registry {

inline constexpr std::string_view kInternetSettingsKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";
inline constexpr std::string_view kProxyServerValue = "ProxyServer";

// "host:port" of a proxy URL as http_proxy holds it: "http://" or no scheme, an optional "user:password@",
// the host, an optional port (80 when none is named, the port of http), an optional path. Nothing for an
// empty text, another scheme (https://, socks5://: not a plain HTTP proxy) or a missing host.
std::optional<std::string> ProxyServerOf(std::string_view proxyUrl);

// ProxyServerOf the http_proxy variable; nothing when it is unset.
std::optional<std::string> ProxyServerFromEnvironment();

}  // namespace kuc::registry
