// An IPv4 address, as the client connects to it, and its dotted-decimal form ("127.0.0.1").
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kuc::net {

struct Ipv4Address {
  std::array<std::uint8_t, 4> octets{};  // in the order written: 127.0.0.1 is {127, 0, 0, 1}

  bool operator==(const Ipv4Address&) const = default;
};

// The address written as four decimal numbers 0 to 255 separated by dots, nothing else: "10.0.0.1"
// gives {10, 0, 0, 1}; "10.1", "256.0.0.1", " 10.0.0.1" and "host.example" give nothing.
std::optional<Ipv4Address> ParseDottedAddress(std::string_view text);

// "127.0.0.1".
std::string ToDottedText(Ipv4Address address);

}  // namespace kuc::net
