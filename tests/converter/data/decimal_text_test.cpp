// Reading the quantity field's text as a number in the user's locale.
#include "converter/data/decimal_text.h"

#include <gtest/gtest.h>

namespace kuc::data {
namespace {

// An empty optional means the text as a whole is not a number: "12.5" with a comma as separator is
// refused, not read as 12.
TEST(ParseDecimal, ReadsNumbersInTheLocale) {
  struct Case {
    const char* text;
    char separator;
    std::optional<double> value;
  };
  // 1e-400 is below the smallest double and reads as 0, while 1e400 is above the largest and is
  // refused. 16777217 is 2^24 + 1, which a 32-bit float cannot hold.
  const Case cases[] = {
      {"34", '.', 34.0},
      {"-40", '.', -40.0},
      {"+7", '.', 7.0},
      {"12.5", '.', 12.5},
      {"12,5", ',', 12.5},
      {".5", '.', 0.5},
      {"5.", '.', 5.0},
      {" 3 ", '.', 3.0},
      {"1e3", '.', 1000.0},
      {"1,5E-1", ',', 0.15},
      {"0.1", '.', 0.1},
      {"16777217", '.', 16777217.0},
      {"26.2", '.', 26.2},
      {"1e-60", '.', 1e-60},
      {"1e-400", '.', 0.0},
      {"1e40", '.', 1e40},
      {"", '.', std::nullopt},
      {"-", '.', std::nullopt},
      {"abc", '.', std::nullopt},
      {"1.2.3", '.', std::nullopt},
      {"12,5", '.', std::nullopt},
      {"12.5", ',', std::nullopt},
      {"1e", '.', std::nullopt},
      {"1e400", '.', std::nullopt},
      {"--1", '.', std::nullopt},
      {"1 2", '.', std::nullopt},
      {".", '.', std::nullopt},
  };
  // Compared without tolerance: 0.1 must give the very double of the literal.
  for (const Case& c : cases) EXPECT_EQ(ParseDecimal(c.text, c.separator), c.value) << c.text;
}

}  // namespace
}  // namespace kuc::data
