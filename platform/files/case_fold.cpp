/*
 * Folds letter case one byte at a time, without consulting the locale. Comparison, ordering and
 * lookup keys all use the capital form through the table kCapitals, so they agree on which names
 * are the same. LowerCase works apart from them through Small.
 */
#include "platform/files/case_fold.h"

#include <algorithm>
#include <array>

namespace kuc::files {

namespace {

// Most pairs lie 0x20 apart, so 0xE9 gives 0xC9. 0xF7 is left out because it would become the sign
// 0xD7, and 0xFF because it would become 0xDF, a small letter.
constexpr unsigned char Capital(unsigned char byte) {
  if (byte >= 'a' && byte <= 'z') return static_cast<unsigned char>(byte - 0x20);
  if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return static_cast<unsigned char>(byte - 0x20);  // à..þ, not ÷
  switch (byte) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return byte;
  }
}

constexpr unsigned char Small(unsigned char byte) {
  if (byte >= 'A' && byte <= 'Z') return static_cast<unsigned char>(byte + 0x20);
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<unsigned char>(byte + 0x20);  // À..Þ, not ×
  switch (byte) {
    case 0x8A: return 0x9A;  // Š
    case 0x8C: return 0x9C;  // Œ
    case 0x8E: return 0x9E;  // Ž
    case 0x9F: return 0xFF;  // Ÿ
    default: return byte;
  }
}

// Every byte's capital, looked up rather than worked out: names are compared by the thousand.
constexpr std::array<unsigned char, 256> kCapitals = [] {
  std::array<unsigned char, 256> capitals{};
  // The counter is an int because an unsigned char would wrap to 0 before reaching 256.
  for (int byte = 0; byte < 256; ++byte)
    capitals[static_cast<std::size_t>(byte)] = Capital(static_cast<unsigned char>(byte));
  return capitals;
}();

}  // namespace

char FoldCase(char c) { return static_cast<char>(kCapitals[static_cast<unsigned char>(c)]); }

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(Small(static_cast<unsigned char>(c)));
  return lower;
}

std::string FoldCase(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldCase(c);
  return folded;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The lengths must be compared first: std::equal reads as many characters from b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return x == y || FoldCase(x) == FoldCase(y); });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view start) {
  return text.size() >= start.size() && EqualsIgnoringCase(text.substr(0, start.size()), start);
}

bool LessIgnoringCase(std::string_view a, std::string_view b) {
  // Compared as unsigned, since with a signed char 0xC9 would be negative and sort ahead of 'A'.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(FoldCase(x)) < static_cast<unsigned char>(FoldCase(y));
  });
}

}  // namespace kuc::files
