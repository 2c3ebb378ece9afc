#include "platform/registry/internet_settings.h"

#include <cctype>
#include <cstdlib>

#include "platform/codepage/cp1252.h"
#include "platform/files/case_fold.h"

namespace kuc::registry {

std::optional<std::string> ProxyServerOf(std::string_view proxyUrl) {
  while (!proxyUrl.empty() && std::isspace(static_cast<unsigned char>(proxyUrl.front()))) proxyUrl.remove_prefix(1);
  while (!proxyUrl.empty() && std::isspace(static_cast<unsigned char>(proxyUrl.back()))) proxyUrl.remove_suffix(1);
  if (const std::size_t scheme = proxyUrl.find("://"); scheme != std::string_view::npos) {
    if (!files::EqualsIgnoringCase(proxyUrl.substr(0, scheme), "http")) return std::nullopt;
    proxyUrl.remove_prefix(scheme + 3);
  }
  proxyUrl = proxyUrl.substr(0, proxyUrl.find_first_of("/?#"));
  if (const std::size_t at = proxyUrl.rfind('@'); at != std::string_view::npos) proxyUrl.remove_prefix(at + 1);

  std::string_view host = proxyUrl;
  std::string_view port;
  const std::size_t bracket = proxyUrl.rfind(']');  // [IPv6]:port
  const std::size_t colon = proxyUrl.rfind(':');
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket)) {
    host = proxyUrl.substr(0, colon);
    port = proxyUrl.substr(colon + 1);
  }
  if (host.empty()) return std::nullopt;
  for (const char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return std::string(host) + ":" + std::string(port.empty() ? "80" : port);
}

std::optional<std::string> ProxyServerFromEnvironment() {
  const char* variable = std::getenv("http_proxy");
  if (!variable) return std::nullopt;
  const std::optional<std::string> text = codepage::Utf8ToCp1252(variable);
  return text ? ProxyServerOf(*text) : std::nullopt;
}

}  // namespace kuc::registry
