// A registry value: its name, its type and its data, as the hives hold them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kuc::registry {

// Value types by their registry numbers. The programs use the first three; a hive may hold others (a
// user's import), which are kept as they are and refused when read as a string or an integer.
enum class ValueType : std::uint32_t {
  String = 1,        // REG_SZ
  ExpandString = 2,  // REG_EXPAND_SZ: a string that may name environment variables, read as it stands
  Integer = 4,       // REG_DWORD: 32 bits, little-endian
  Binary = 3,        // REG_BINARY
};

struct Value {
  std::string name;  // empty for the key's default value, "@" in a registry file
  ValueType type = ValueType::String;
  // The text of a string type (Windows-1252, without the terminating NUL); four little-endian bytes for
  // an integer; the bytes themselves for any other type.
  std::string data;

  bool operator==(const Value&) const = default;
};

inline bool IsStringType(ValueType type) { return type == ValueType::String || type == ValueType::ExpandString; }

Value StringValue(std::string_view name, std::string_view text, ValueType type = ValueType::String);
Value IntegerValue(std::string_view name, std::uint32_t number);

// The number of an integer value; nothing for another type or a size other than four bytes.
std::optional<std::uint32_t> IntegerOf(const Value& value);

// The type's name as the reg command writes it: "REG_SZ", "REG_EXPAND_SZ", "REG_DWORD", "REG_BINARY", or
// "REG_0x7" for a type without a name here.
std::string TypeName(ValueType type);

}  // namespace kuc::registry
