#include "registry/reg_file_writer.h"

#include <cstdio>

namespace kuc::registry {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr std::size_t kHexLineWidth = 76;  // the registry editor wraps hex lists at about this column

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

void AppendHex(std::string& out, std::size_t lineStart, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) {
      out += ',';
      if (out.size() - lineStart >= kHexLineWidth) {
        out += "\\";
        out += kLineEnd;
        lineStart = out.size();
        out += "  ";
      }
    }
    const auto byte = static_cast<unsigned char>(bytes[i]);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xF];
  }
}

void AppendValue(std::string& out, const Value& value) {
  const std::size_t lineStart = out.size();
  if (value.name.empty()) {
    out += '@';
  } else {
    AppendQuoted(out, value.name);
  }
  out += '=';
  const bool plainString = value.type == ValueType::String &&
                           value.data.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
  if (plainString) {
    AppendQuoted(out, value.data);
  } else if (const std::optional<std::uint32_t> number = IntegerOf(value)) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "dword:%08x", *number);
    out += digits;
  } else {
    std::string bytes = value.data;
    if (IsStringType(value.type)) bytes += '\0';
    if (value.type == ValueType::Binary) {
      out += "hex:";
    } else {
      char type[24];
      std::snprintf(type, sizeof type, "hex(%x):", static_cast<unsigned>(value.type));
      out += type;
    }
    AppendHex(out, lineStart, bytes);
  }
  out += kLineEnd;
}

void AppendKey(std::string& out, std::string& fullName, const Key& key, bool isTop) {
  if (!isTop || !key.values.empty()) {
    out += '[';
    out += fullName;
    out += ']';
    out += kLineEnd;
    for (const Value& value : key.values) AppendValue(out, value);
    out += kLineEnd;
  }
  for (const auto& [folded, subkey] : key.subkeys) {
    const std::size_t length = fullName.size();
    fullName += '\\';
    fullName += subkey->name;
    AppendKey(out, fullName, *subkey, false);
    fullName.resize(length);
  }
}

}  // namespace

std::string WriteRegFile(RootKey root, const std::vector<std::string>& path, const Key& key) {
  std::string out(kRegFileHeader);
  out += kLineEnd;
  out += kLineEnd;
  std::string fullName = FullKeyName(root, path);
  AppendKey(out, fullName, key, path.empty());
  return out;
}

std::string WriteRegFile(const HiveTree& hive) { return WriteRegFile(hive.Root(), {}, hive.Top()); }

}  // namespace kuc::registry
