// The four number patterns of the converter's texts.
//
// Each writes the integer part in full (at least "0", no thousands grouping) and at most a given number of
// decimals, and at most 15 significant digits, all that a 64-bit factor holds exactly, so that the binary
// noise of the factors never shows. The value is rounded once, from its binary value, at the last digit
// kept, a following digit of 5 or more rounding away from zero. Trailing zero decimals are dropped, and
// the separator is written only when a decimal digit remains. For example, with the simple pattern's five
// decimals:
//
//   273.149993896484375  ->  "273.14999"
//   1 metre in picometres, 1000000000000.0000200...  ->  15 digits  ->  "1000000000000"
//   6306210707407444.9996 with no decimals  ->  15 digits  ->  "6306210707407440" (rounded once: the digit
//   after the fifteenth is 4; rounding at 18 digits first would have made it 5 and then "...450")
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

inline constexpr int kShownDigits = 15;        // significant digits a shown number keeps at most
inline constexpr int kMostRoundedDigits = 17;  // the most digits RoundedDigits can round to

std::string FormatNumber(long double value, int maxDecimals, char decimalSeparator);

// FormatNumber's text appended to text.
void AppendNumber(std::string& text, long double value, int maxDecimals, char decimalSeparator);

// A number as a user reads it: FormatNumber's text, except that a value that is not zero but whose text
// would hold no digit other than 0 is written in scientific form with six significant digits instead,
// so that it never reads as nothing: 26.2 miles in parsecs, 1.3664...e-12, gives "1.36645E-12" rather
// than "0". The mantissa drops trailing zeros ("1E-15"), the separator is the locale's.
void AppendShownNumber(std::string& text, long double value, int maxDecimals, char decimalSeparator);
std::string FormatShownNumber(long double value, int maxDecimals, char decimalSeparator);

// A number in scientific form with the 15 significant digits a shown number keeps at most, trailing
// zeros dropped ("1E320", "1.23456789012346E-300"); "NAN", "INF" and "-INF" as FormatNumber writes them.
void AppendExponentNumber(std::string& text, long double value, char decimalSeparator);

// The number of a simple pattern: FormatNumber's text, except where the decimals would leave fewer than
// four significant digits of a value that they do not hold exactly; that value is written with six
// significant digits instead, in plain decimals from 0.0001 up and in scientific form below. With five
// decimals, 1 micrometre in inches (0.0000393700787...) gives "3.93701E-5" and in picas
// (0.000236220472...) "0.00023622"; 1 micrometre in millimetres (0.001) and 1 cm in km (0.00001) keep
// "0.001" and "0.00001", which they hold exactly; 0.0123456 keeps "0.01235", four digits.
// With an error bound (offset_noise.h), no digit whose place lies below the bound is added: 32.001
// degrees Fahrenheit in Celsius, 0.000554539 as computed with a bound of 1.06e-6, keeps "0.00055"
// (its sixth decimal would be noise), and a value beyond the bound that no decimal of the pattern shows
// gets its first digit only ("5E-6" for 4.54e-6).
void AppendSignificantNumber(std::string& text, long double value, int maxDecimals, char decimalSeparator,
                             long double noise = 0);
std::string FormatSignificantNumber(long double value, int maxDecimals, char decimalSeparator, long double noise = 0);

// A quantity as the user typed it: all its digits up to 15 significant ones (12.75431 gives "12.75431",
// the double nearest 0.1 gives "0.1"), in plain decimals from 0.0001 up and below that in scientific form
// with six significant digits ("1.23457E-7").
std::string FormatTypedNumber(long double value, char decimalSeparator);

// The value taken to 15 significant digits, as the nearest long double: what the patterns write, for
// the parts of a compound pattern that are worked out from it. 138335.99999999999854 (26.2 miles in
// feet) gives 138336.
long double ShownValue(long double value);

// The first 18 significant digits of a finite, non-zero magnitude, cut and not rounded:
// digits x 10^exponent <= magnitude < (digits + 1) x 10^exponent with digits in [10^17, 10^18).
// Taken from the standard library's exact conversion (std::to_chars), so that every processor gives the
// same digits of the same value, whatever its long double; ToEighteenDigitsByPrintf takes them from the
// C library's, which checks it. Exposed for its tests.
struct EighteenDigits {
  std::uint64_t digits = 0;
  int exponent = 0;
};
EighteenDigits ToEighteenDigits(long double magnitude);
EighteenDigits ToEighteenDigitsByPrintf(long double magnitude);

// The digits of a finite, non-zero magnitude rounded once, half away from zero, at maxDecimals decimals
// but at no more than maxSignificant digits (at most kMostRoundedDigits). 0.125 with two decimals gives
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
DecimalDigits RoundedDigits(long double magnitude, int maxDecimals, int maxSignificant = kMostRoundedDigits);

}  // namespace kuc::data
