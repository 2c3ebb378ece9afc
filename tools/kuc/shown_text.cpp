/*
 * Makes Windows-1252 text fit to print, as plain UTF-8 or as JSON. One shared test finds control
 * characters on the raw bytes, before conversion, so the plain form, the JSON form and the
 * yes-or-no check agree on what needs escaping.
 */
#include "tools/kuc/shown_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/codepage/cp1252.h"

namespace kuc::tool {
namespace {

// The bytes that read as control characters: C0, DEL, and 0x81, 0x8D, 0x8F, 0x90, 0x9D, which become
// the C1 characters of the same number.
bool IsControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

constexpr char kHexDigits[] = "0123456789abcdef";

}  // namespace

std::string Shown(std::string_view cp1252) {
  // The escapes go in while the text is still Windows-1252: they are ASCII, so the conversion at
  // the end leaves them as they are.
  std::string escaped;
  escaped.reserve(cp1252.size());
  for (const char c : cp1252) {
    // Unsigned, so that 0x9D gives the digits 9 and d; a negative char would index outside
    // kHexDigits.
    const auto byte = static_cast<unsigned char>(c);
    if (IsControl(byte)) {
      escaped += "\\x";
      escaped += kHexDigits[byte >> 4];
      escaped += kHexDigits[byte & 15];
    } else {
      escaped += c;
    }
  }
  return codepage::Cp1252ToUtf8(escaped);
}

bool HoldsControlCharacter(std::string_view cp1252) {
  for (const char c : cp1252) {
    if (IsControl(static_cast<unsigned char>(c))) return true;
  }
  return false;
}

std::string JsonString(std::string_view cp1252) {
  std::string json = "\"";
  for (const char c : cp1252) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (IsControl(byte)) {
      // The C1 characters too: legal in JSON, but no reader of kuc's output wants them raw.
      const char32_t code = codepage::CodePoint(byte);
      // Two digits after 00 are enough, as no control character lies above 0x9F.
      json += "\\u00";
      json += kHexDigits[(code >> 4) & 15];
      json += kHexDigits[code & 15];
    } else {
      json += codepage::Cp1252ToUtf8(std::string_view(&c, 1));
    }
  }
  return json + "\"";
}

std::string JsonStrings(const std::vector<std::string>& cp1252) {
  std::string json = "[";
  for (std::size_t i = 0; i < cp1252.size(); ++i) json += (i == 0 ? "" : ",") + JsonString(cp1252[i]);
  return json + "]";
}

std::string JsonNumber(long double value) {
  if (!std::isfinite(value)) return "null";
  std::array<char, 64> text{};
  // The type given to to_chars decides how many digits it takes to read the value back, so the
  // narrower double is used unless the value would overflow it.
  const bool fits = std::fabs(value) <= std::numeric_limits<double>::max();
  const auto written = fits ? std::to_chars(text.data(), text.data() + text.size(), static_cast<double>(value))
                            : std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), written.ptr);
}

}  // namespace kuc::tool
