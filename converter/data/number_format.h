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

#include <array>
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

// The digits of a finite, non-zero magnitude taken to 18 significant digits, then rounded half away from
// zero at maxDecimals decimals but at no more than maxSignificant digits. 0.125 with two decimals gives
// the digits "13" and point 0 (0.13); 9.99 with one decimal "100" and point 2 (10.0).
struct DecimalDigits {
  std::array<char, 19> buffer{};  // the digits, with one place in front for a carry out of the rounding
  int first = 1;                  // where the digits begin in buffer
  int count = 18;                 // how many are kept, trailing zeros included
  int point = 0;                  // how many stand before the decimal point (none or fewer: a fraction)

  const char* Digits() const { return buffer.data() + first; }
  // The k-th digit, or 0 beyond those kept.
  char At(int k) const { return k >= 0 && k < count ? buffer[static_cast<std::size_t>(first + k)] : '0'; }
};
DecimalDigits RoundedDigits(long double magnitude, int maxDecimals, int maxSignificant = 18);

}  // namespace kuc::data
