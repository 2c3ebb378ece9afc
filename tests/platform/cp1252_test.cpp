/*
 * Converts sample texts between Windows-1252 and UTF-8 both ways, then checks the strict refusal
 * and the lossy replacement.
 */
#include "platform/codepage/cp1252.h"

#include <gtest/gtest.h>

namespace kuc::codepage {
namespace {

TEST(Cp1252, ConvertsBothWays) {
  struct Case {
    const char* cp1252;
    const char* utf8;
  };
  // The split literals keep a hex escape from taking the next character: "\xB0C" would be read as
  // one number.
  const Case cases[] = {
      {"plain", "plain"},
      {"\xB5m \xB0"
       "C \xA3"
       "5",
       "µm °C £5"},
      {"\x80 \x99 \x9F", "€ ™ Ÿ"},
      {"\x81\x8D\x8F\x90\x9D", "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined: C1 controls
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
    EXPECT_EQ(Utf8ToCp1252(c.utf8), std::optional<std::string>(c.cp1252)) << c.utf8;
  }
  // The snowman is valid UTF-8 without a Windows-1252 byte. The others are malformed: a stray
  // byte, a cut sequence, an overlong form and a surrogate.
  for (const char* bad : {"snow \xE2\x98\x83", "\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80"}) {
    EXPECT_FALSE(Utf8ToCp1252(bad)) << bad;
  }
  EXPECT_EQ(Utf8ToCp1252Lossy("snow \xE2\x98\x83!"), "snow ?!");
}

}  // namespace
}  // namespace kuc::codepage
