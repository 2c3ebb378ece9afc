// Reading the quantity field's text as a number in the user's locale.
#include "controls/decimal_text.h"

#include <gtest/gtest.h>

namespace kuc::controls {
namespace {

// EXPECT_EQ compares the optionals exactly, with no tolerance, so "0.1" has to give the very float
// that 0.1f is. An expected nullopt means the text is refused as a whole.
TEST(ParseDecimal, ReadsNumbersInTheLocale) {
  struct Case {
    const char* text;
    char separator;
    std::optional<float> value;
  };
  // 16777217 is 2^24 + 1, which a float cannot hold, so 16777216 is expected. 1e-60 is too small
  // for a float and reads as 0, while 1e40 is too large and gives no value.
  const Case cases[] = {
      {"34", '.', 34.0f},        {"-40", '.', -40.0f},        {"+7", '.', 7.0f},
      {"12.5", '.', 12.5f},      {"12,5", ',', 12.5f},        {".5", '.', 0.5f},
      {"5.", '.', 5.0f},         {" 3 ", '.', 3.0f},          {"1e3", '.', 1000.0f},
      {"1,5E-1", ',', 0.15f},    {"0.1", '.', 0.1f},          {"16777217", '.', 16777216.0f},
      {"1e-60", '.', 0.0f},      {"", '.', std::nullopt},     {"-", '.', std::nullopt},
      {"abc", '.', std::nullopt}, {"1.2.3", '.', std::nullopt}, {"12,5", '.', std::nullopt},
      {"12.5", ',', std::nullopt}, {"1e", '.', std::nullopt},  {"1e40", '.', std::nullopt},
      {"--1", '.', std::nullopt}, {"1 2", '.', std::nullopt},  {".", '.', std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text, c.separator), c.value) << c.text;
}

}  // namespace
}  // namespace kuc::controls
