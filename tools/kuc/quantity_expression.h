// The quantity of a question, as a shell user writes it: a number, or arithmetic on numbers.
//
//   34    -40    1.5e3    100/3    2*(3+4)    -(1+2)^2    1,5 (where the locale writes decimals so)
//
// Operators: + - (also a leading sign), * and / (also × and ÷), ^ (or **, right-associative, binding
// tighter than a leading sign: -2^2 is -4), parentheses; blanks between them are allowed. Numbers use the
// locale's decimal separator and an optional exponent, and are read as the double nearest to them, as the
// converter's quantity field reads them; the arithmetic is done in extended precision. This is a grammar
// of its own: nothing is ever handed to a shell or an evaluator.
//
// Hostile input is refused with the column where it goes wrong: brackets or signs nested deeper than 64,
// a number of more than 100 characters, a division by zero, a result too large for a double.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace kuc::tool {

inline constexpr std::size_t kDeepestNesting = 64;
inline constexpr std::size_t kLongestNumber = 100;

struct ExpressionError {
  std::size_t column = 0;  // 1 for the first character of the text
  std::string message;     // "division by zero"
};

struct Quantity {
  double value = 0;
  std::size_t end = 0;  // where the expression ends in the text (before any blanks after it)
};

// The expression that begins at start (after optional blanks); it ends before the first character that
// cannot continue it ("34 cm" ends after "34", "5'11"" after "5").
Result<Quantity, ExpressionError> ReadQuantity(std::string_view text, std::size_t start, char decimalSeparator);

// Whether a quantity may begin at the character at: a digit, the decimal separator, a sign or "(".
bool BeginsQuantity(std::string_view text, std::size_t at, char decimalSeparator);

}  // namespace kuc::tool
