// The four number patterns of the converter's texts.
//
// Each writes the integer part in full (at least "0", no thousands grouping) and at most a given number of
// decimals. The value is first taken to 15 significant decimal digits, all that a 64-bit factor holds
// exactly, so that the binary noise of the factors never shows; then it is rounded at the last allowed
// decimal, a following digit of 5 or more rounding away from zero. Trailing zero decimals are dropped, and
// the separator is written only when a decimal digit remains. For example, with the simple pattern's five
// decimals:
//
//   273.149993896484375  ->  273.149993896484 (15 digits)  ->  "273.14999"
//   1 metre in picometres, 1000000000000.0000200...  ->  1000000000000.00 (15 digits)  ->  "1000000000000"
//   0.125 with two decimals  ->  "0.13";   -0.125  ->  "-0.13";   2.5e-6 with five decimals  ->  "0"
//
// (The 15 digits are taken from the number's 18 nearest digits, half away from zero.)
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

inline constexpr int kShownDigits = 15;  // significant digits a shown number is taken to first

std::string FormatNumber(long double value, int maxDecimals, char decimalSeparator);

// FormatNumber's text appended to text.
void AppendNumber(std::string& text, long double value, int maxDecimals, char decimalSeparator);

// A number as a user reads it: FormatNumber's text, except that a value that is not zero but whose text
// would hold no digit other than 0 is written in scientific form with six significant digits instead,
// so that it never reads as nothing: 26.2 miles in parsecs, 1.3664...e-12, gives "1.36645E-12" rather
// than "0". The mantissa drops trailing zeros ("1E-15"), the separator is the locale's.
void AppendShownNumber(std::string& text, long double value, int maxDecimals, char decimalSeparator);
std::string FormatShownNumber(long double value, int maxDecimals, char decimalSeparator);

// The value taken to 15 significant digits, as the nearest long double: what the patterns write, for
// the parts of a compound pattern that are worked out from it. 138335.99999999999854 (26.2 miles in
// feet) gives 138336.
long double ShownValue(long double value);

// A finite, non-zero magnitude to 18 significant digits: magnitude ~ digits x 10^exponent with digits in
// [10^17, 10^18). Exposed for its tests.
struct EighteenDigits {
  std::uint64_t digits = 0;
  int exponent = 0;
};
EighteenDigits ToEighteenDigits(long double magnitude);
EighteenDigits ToEighteenDigitsByPrintf(long double magnitude);

// The digits of a finite, non-zero magnitude taken to 18 significant digits, then to takenTo (half away
// from zero), then rounded half away from zero at maxDecimals decimals but at no more than maxSignificant
// digits. 0.125 with two decimals gives the digits "13" and point 0 (0.13); 9.99 with one decimal "100"
// and point 2 (10.0).
struct DecimalDigits {
  std::array<char, 19> buffer{};  // the digits, with one place in front for a carry out of the rounding
  int first = 1;                  // where the digits begin in buffer
  int count = 18;                 // how many are kept, trailing zeros included
  int point = 0;                  // how many stand before the decimal point (none or fewer: a fraction)

  const char* Digits() const { return buffer.data() + first; }
  // The k-th digit, or 0 beyond those kept.
  char At(int k) const { return k >= 0 && k < count ? buffer[static_cast<std::size_t>(first + k)] : '0'; }
};
DecimalDigits RoundedDigits(long double magnitude, int maxDecimals, int maxSignificant = 18, int takenTo = 18);

}  // namespace kuc::data
