// The four number patterns of the converter's texts.
//
// Each writes the integer part in full (at least "0", no thousands grouping) and at most a given number of
// decimals. The value is first taken to 18 significant decimal digits (nearest, ties to even, as the
// extended-precision unit stores a number as decimal), then rounded at the last allowed decimal, a
// following digit of 5 or more rounding away from zero. Trailing zero decimals are dropped, and the
// separator is written only when a decimal digit remains. For example, with the simple pattern's five
// decimals:
//
//   273.149993896484375  ->  273.149993896484375 (18 digits)  ->  "273.14999"
//   0.125 with two decimals  ->  "0.13";   -0.125  ->  "-0.13";   2.5e-6 with five decimals  ->  "0"
//
// A negative value that rounds to zero is written "0", without its sign. A value that is not a number is
// written "NAN", an infinite one "INF" or "-INF".
#pragma once

#include <cstdint>
#include <string>

namespace kuc::data {

enum NumberPattern : int {
  kSubUnitPattern = 1,   // "0.#": the sub-unit part "#" of a compound pattern
  kSentencePattern = 2,  // "0.##": the quantity in the result sentence
  kCompoundPattern = 3,  // "0.###": "@" in a compound pattern
  kSimplePattern = 5,    // "0.#####": "@" in a simple pattern
};

std::string FormatNumber(long double value, int maxDecimals, char decimalSeparator);

// FormatNumber's text appended to text.
void AppendNumber(std::string& text, long double value, int maxDecimals, char decimalSeparator);

// A finite, non-zero magnitude to 18 significant digits: magnitude ~ digits x 10^exponent with digits in
// [10^17, 10^18). Exposed for its tests.
struct EighteenDigits {
  std::uint64_t digits = 0;
  int exponent = 0;
};
EighteenDigits ToEighteenDigits(long double magnitude);
EighteenDigits ToEighteenDigitsByPrintf(long double magnitude);

}  // namespace kuc::data
