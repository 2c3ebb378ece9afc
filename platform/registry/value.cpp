/*
 * Builds string and integer values and reads integers back by shifting, so the stored bytes are
 * little-endian whatever the host's own order.
 */
#include "platform/registry/value.h"

#include <cstdio>

namespace kuc::registry {

Value StringValue(std::string_view name, std::string_view text, ValueType type) {
  // The registry's string calls stop at a NUL, as the C strings they take do.
  return Value{std::string(name), type, std::string(text.substr(0, text.find('\0')))};
}

Value IntegerValue(std::string_view name, std::uint32_t number) {
  std::string bytes(4, '\0');
  // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
  for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((number >> (8 * i)) & 0xFF);
  return Value{std::string(name), ValueType::Integer, bytes};
}

std::optional<std::uint32_t> IntegerOf(const Value& value) {
  // The size check also keeps the loop below inside the data.
  if (value.type != ValueType::Integer || value.data.size() != 4) return std::nullopt;
  std::uint32_t number = 0;
  // Starts at the highest byte; the unsigned cast stops a byte such as 0xFF from sign-extending
  // over the number.
  for (int i = 3; i >= 0; --i)
    number = (number << 8) | static_cast<unsigned char>(value.data[static_cast<std::size_t>(i)]);
  return number;
}

std::string TypeName(ValueType type) {
  switch (type) {
    case ValueType::String: return "REG_SZ";
    case ValueType::ExpandString: return "REG_EXPAND_SZ";
    case ValueType::Integer: return "REG_DWORD";
    case ValueType::Binary: return "REG_BINARY";
  }
  // Reached by type numbers outside the enumerators.
  char name[24];
  std::snprintf(name, sizeof name, "REG_0x%X", static_cast<unsigned>(type));
  return name;
}

}  // namespace kuc::registry
