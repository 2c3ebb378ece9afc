// The arithmetic of a question's quantity: precedence, signs, powers and the locale's decimals, and where
// an expression ends and its unit begins.
#include "tools/kuc/quantity_expression.h"

#include <gtest/gtest.h>

namespace kuc::tool {
namespace {

TEST(QuantityExpression, ReadsArithmeticWithItsUsualPrecedence) {
  struct Case {
    std::string text;
    char separator;
    double value;
    std::size_t end;
  };
  const Case cases[] = {
      {"34 cm", '.', 34, 2},
      {"100/3 km", '.', 100.0 / 3, 5},
      {"2*(3+4) ft", '.', 14, 7},
      {"2 * ( 3 + 4 ) ft", '.', 14, 13},
      {"6/2*3", '.', 9, 5},
      {"1-2-3", '.', -4, 5},
      {"-2^2", '.', -4, 4},
      {"2^3^2", '.', 512, 5},
      {"2**3 m", '.', 8, 4},
      {"2^-1", '.', 0.5, 4},
      {"--5", '.', 5, 3},
      {"+5", '.', 5, 2},
      {"1.5e3g", '.', 1500, 5},
      {"1e m", '.', 1, 1},  // "e" without digits is no exponent: the unit begins there
      {".5", '.', 0.5, 2},
      {"5.", '.', 5, 2},
      {"1,5 km", ',', 1.5, 3},
      {"3\xD7"
       "4\xF7"
       "2",
       '.', 6, 5},  // × and ÷ of Windows-1252
      {"5'11\"", '.', 5, 1},
      {"26.2", '.', 26.2, 4},  // the double nearest 26.2, as the quantity field reads it
  };
  for (const Case& c : cases) {
    const Result<Quantity, ExpressionError> read = ReadQuantity(c.text, 0, c.separator);
    ASSERT_TRUE(read) << c.text << ": " << read.error().message;
    EXPECT_EQ(read->value, c.value) << c.text;
    EXPECT_EQ(read->end, c.end) << c.text;
  }
}

TEST(QuantityExpression, SaysWhereItGoesWrong) {
  struct Case {
    std::string text;
    std::size_t column;
  };
  const Case cases[] = {
      {"", 1}, {"*2", 1}, {"2*", 3}, {"2*(", 4}, {"(2", 3}, {"1/(2-2)", 2}, {"1,5", 0},
  };
  for (const Case& c : cases) {
    const Result<Quantity, ExpressionError> read = ReadQuantity(c.text, 0, '.');
    if (c.column == 0) {
      // "1,5" where the separator is "." is the number 1, then a unit ",5" that the question refuses.
      ASSERT_TRUE(read);
      EXPECT_EQ(read->end, 1u);
      continue;
    }
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.error().column, c.column) << c.text << ": " << read.error().message;
  }
  EXPECT_TRUE(BeginsQuantity("-5 K", 0, '.'));
  EXPECT_TRUE(BeginsQuantity(",5", 0, ','));
  EXPECT_FALSE(BeginsQuantity(",5", 0, '.'));
  EXPECT_FALSE(BeginsQuantity("km", 0, '.'));
}

}  // namespace
}  // namespace kuc::tool
