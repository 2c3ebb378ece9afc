#include "platform/registry/reg_file_writer.h"

#include <cstdio>
#include <map>
#include <memory>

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
  // A string ends at its first NUL, as every reader of a string takes it; so what is written reads back
  // as it is written.
  const std::string_view text = IsStringType(value.type) ? std::string_view(value.data).substr(0, value.data.find('\0'))
                                                         : std::string_view(value.data);
  const bool plainString = value.type == ValueType::String && text.find_first_of("\r\n") == std::string_view::npos;
  if (plainString) {
    AppendQuoted(out, text);
  } else if (const std::optional<std::uint32_t> number = IntegerOf(value)) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "dword:%08x", *number);
    out += digits;
  } else {
    std::string bytes(text);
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

// The keys in order (each before its subkeys, the subkeys in case-insensitive order), walked with a
// stack of our own rather than by recursion. A key is written when it holds values or has no subkeys; a
// key with subkeys and no values needs no [key] line of its own, since a key exists when a key below it
// is named, and without this a key d levels deep would cost d [key] lines of up to d names each.
// The top key is written when writeTop says so (the key an export names; the root only with values).
// Stops, giving false, as soon as the text would pass `limit`.
bool AppendKeys(std::string& out, std::string fullName, const Key& top, bool writeTop, std::size_t limit) {
  struct Place {
    const Key* key;
    std::map<std::string, std::unique_ptr<Key>>::const_iterator next;
    std::size_t nameLength;  // of fullName for this key
  };
  const auto enter = [&](const Key& key, bool written) {
    if (written) {
      out += '[';
      out += fullName;
      out += ']';
      out += kLineEnd;
      for (const Value& value : key.values) AppendValue(out, value);
      out += kLineEnd;
    }
    return Place{&key, key.subkeys.begin(), fullName.size()};
  };
  std::vector<Place> path;
  path.push_back(enter(top, writeTop));
  while (!path.empty()) {
    if (out.size() > limit) return false;
    Place& place = path.back();
    if (place.next == place.key->subkeys.end()) {
      path.pop_back();
      continue;
    }
    const Key& subkey = *place.next->second;
    ++place.next;
    fullName.resize(place.nameLength);
    fullName += '\\';
    fullName += subkey.name;
    path.push_back(enter(subkey, !subkey.values.empty() || subkey.subkeys.empty()));
  }
  return out.size() <= limit;
}

std::string Header() {
  std::string out(kRegFileHeader);
  out += kLineEnd;
  out += kLineEnd;
  return out;
}

}  // namespace

std::string WriteRegFile(RootKey root, const std::vector<std::string>& path, const Key& key) {
  std::string out = Header();
  AppendKeys(out, FullKeyName(root, path), key, !path.empty() || !key.values.empty(), std::string::npos);
  return out;
}

std::string WriteRegFile(const HiveTree& hive) { return WriteRegFile(hive.Root(), {}, hive.Top()); }

std::optional<std::string> WriteRegFileWithin(const HiveTree& hive, std::size_t limit) {
  std::string out = Header();
  if (!AppendKeys(out, std::string(RootName(hive.Root())), hive.Top(), !hive.Top().values.empty(), limit)) {
    return std::nullopt;
  }
  return out;
}

}  // namespace kuc::registry
