#include "platform/net/ipv4_address.h"

#include <arpa/inet.h>

#include <cstring>

namespace kuc::net {

std::optional<Ipv4Address> ParseDottedAddress(std::string_view text) {
  // inet_pton takes exactly the four-part dotted form (no shortened "10.1", no octal or hex parts).
  const std::string terminated(text);
  if (terminated.find('\0') != std::string::npos) return std::nullopt;
  in_addr parsed{};
  if (::inet_pton(AF_INET, terminated.c_str(), &parsed) != 1) return std::nullopt;
  Ipv4Address address;
  std::memcpy(address.octets.data(), &parsed.s_addr, 4);  // s_addr is in network order, as written
  return address;
}

std::string ToDottedText(Ipv4Address address) {
  std::string text;
  for (std::size_t i = 0; i < address.octets.size(); ++i) {
    if (i > 0) text += '.';
    text += std::to_string(address.octets[i]);
  }
  return text;
}

}  // namespace kuc::net
