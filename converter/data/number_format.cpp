#include "converter/data/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace kuc::data {
namespace {

// The digits of a value written in scientific form ("d.ddd...de+XX") taken as its first eighteen,
// cut and not rounded, and its decimal exponent.
EighteenDigits FirstEighteenOf(const char* text, const char* end) {
  std::uint64_t digits = 0;
  int taken = 0;
  const char* p = text;
  for (; p != end && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9' && taken < 18) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      ++taken;
    }
  }
  for (; taken < 18; ++taken) digits *= 10;
  int exponent = 0;
  if (p != end) std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exponent);
  return {digits, exponent - 17};
}

// How many significant digits the exact decimal expansion of a finite, non-zero magnitude has at most.
// Its mantissa of p bits is an integer m, so the magnitude is m / 2^(p - e) = m x 5^(p - e) / 10^(p - e)
// when it lies in [2^(e - 1), 2^e): the digits of m and of 5^(p - e) together, whatever the width of
// long double (64 bits of mantissa on x86, 113 on arm64, 53 where long double is double).
int ExactDigits(long double magnitude) {
  int e = 0;
  std::frexp(magnitude, &e);
  constexpr int p = std::numeric_limits<long double>::digits;
  const int fractionBits = std::max(0, p - e);
  return static_cast<int>(p * 0.30103 + fractionBits * 0.69898) + 2;
}

// The magnitude written by a conversion whose rounding at the last digit asked for never reaches the
// first eighteen, because it asks for all the digits the magnitude has: the first eighteen of those,
// cut and not rounded.
template <typename Write>
EighteenDigits ExactEighteen(long double magnitude, Write write) {
  const int precision = ExactDigits(magnitude);
  const std::size_t size = static_cast<std::size_t>(precision) + 16;  // "d." and "e-XXXXX" around them
  std::array<char, 256> near{};  // enough from about 1e-50 up to the largest magnitude
  std::string far(size > near.size() ? size : 0, '\0');
  char* text = far.empty() ? near.data() : far.data();
  const std::size_t length = write(text, size, precision);
  return FirstEighteenOf(text, text + std::min(length, size));
}

}  // namespace

EighteenDigits ToEighteenDigitsByPrintf(long double magnitude) {
  return ExactEighteen(magnitude, [magnitude](char* text, std::size_t size, int precision) {
    return static_cast<std::size_t>(std::max(std::snprintf(text, size, "%.*Le", precision, magnitude), 0));
  });
}

EighteenDigits ToEighteenDigits(long double magnitude) {
  const auto toChars = [magnitude](char* text, std::size_t size, int precision) {
    const auto written = std::to_chars(text, text + size, magnitude, std::chars_format::scientific, precision);
    return static_cast<std::size_t>(written.ptr - text);
  };
  // Nineteen digits, rounded at the last: their first eighteen are the value's own unless that rounding
  // carried into them, which leaves a 0 as the nineteenth. Only then are all the digits asked for.
  std::array<char, 32> text{};
  const std::size_t length = toChars(text.data(), text.size(), 18);
  constexpr std::size_t kNineteenth = 19;  // "d." then the second digit onwards
  if (text[kNineteenth] != '0') return FirstEighteenOf(text.data(), text.data() + length);
  return ExactEighteen(magnitude, toChars);
}

namespace {

// Rounds the digits half away from zero so that keep of them remain (none: the value rounds to 0).
void RoundAt(DecimalDigits& decimal, int keep) {
  if (keep < 0) {
    decimal.count = 0;  // the first digit lies beyond the one after the last kept: the value rounds to 0
    return;
  }
  if (keep >= decimal.count) return;
  char* digits = decimal.buffer.data() + decimal.first;
  const bool up = digits[keep] >= '5';
  decimal.count = keep;
  int i = keep - 1;
  for (; up && i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
  if (up && i >= 0) {
    ++digits[i];
  } else if (up) {
    decimal.buffer[static_cast<std::size_t>(--decimal.first)] = '1';
    ++decimal.count;
    ++decimal.point;
  }
}

}  // namespace

DecimalDigits RoundedDigits(long double magnitude, int maxDecimals, int maxSignificant) {
  DecimalDigits decimal;
  const EighteenDigits eighteen = ToEighteenDigits(magnitude);
  std::uint64_t rest = eighteen.digits;
  for (int i = 18; i >= 1; --i, rest /= 10)
    decimal.buffer[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
  decimal.point = 18 + eighteen.exponent;
  // The eighteen digits are the value's own, cut and not rounded, so one rounding at any of the first
  // seventeen places is the rounding of the value itself.
  RoundAt(decimal, std::min({decimal.point + maxDecimals, maxSignificant, kMostRoundedDigits}));
  return decimal;
}

namespace {

// The rounded digits in plain decimals: the integer part in full, then the decimals that remain once
// trailing zeros are dropped; "0" when no digit other than 0 remains.
void AppendPlain(std::string& text, bool negative, const DecimalDigits& decimal, char decimalSeparator) {
  const char* digits = decimal.Digits();
  int count = decimal.count;
  const int point = decimal.point;
  while (count > 0 && digits[count - 1] == '0') --count;
  if (count == 0) {
    text += '0';
    return;
  }

  if (negative) text += '-';
  if (point <= 0) {
    text += '0';
  } else {
    text.append(digits, static_cast<std::size_t>(std::min(point, count)));
    if (point > count) text.append(static_cast<std::size_t>(point - count), '0');
  }
  if (point < count) {
    text += decimalSeparator;
    if (point < 0) text.append(static_cast<std::size_t>(-point), '0');
    text.append(digits + std::max(point, 0), static_cast<std::size_t>(count - std::max(point, 0)));
  }
}

// What is written in place of a value that is not a finite, non-zero number; false for one that is.
bool AppendSpecial(std::string& text, long double value) {
  if (std::isnan(value)) {
    text += "NAN";
  } else if (std::isinf(value)) {
    text += value < 0 ? "-INF" : "INF";
  } else if (value == 0) {
    text += '0';
  } else {
    return false;
  }
  return true;
}

}  // namespace

void AppendNumber(std::string& text, long double value, int maxDecimals, char decimalSeparator) {
  if (AppendSpecial(text, value)) return;
  AppendPlain(text, value < 0, RoundedDigits(std::fabs(value), maxDecimals, kShownDigits), decimalSeparator);
}

std::string FormatNumber(long double value, int maxDecimals, char decimalSeparator) {
  std::string text;
  AppendNumber(text, value, maxDecimals, decimalSeparator);
  return text;
}

namespace {

// More decimals than any long double has: rounding by significant digits alone.
constexpr int kAnyDecimals = 1 << 20;

constexpr int kScientificDigits = 6;   // significant digits of a number too small for its decimals
constexpr int kFewestSignificant = 4;  // significant digits a pattern's decimals must leave of a value

// A value in scientific form: six significant digits (or fewer when asked), trailing zeros dropped,
// "E" and the exponent ("4.45683E-12", "-1E-15").
void AppendScientific(std::string& text, long double value, char decimalSeparator, int digitsKept = kScientificDigits) {
  const DecimalDigits decimal = RoundedDigits(std::fabs(value), kAnyDecimals, digitsKept);
  const char* digits = decimal.Digits();
  int count = decimal.count;
  while (count > 1 && digits[count - 1] == '0') --count;
  if (value < 0) text += '-';
  text += digits[0];
  if (count > 1) {
    text += decimalSeparator;
    text.append(digits + 1, static_cast<std::size_t>(count - 1));
  }
  text += 'E';
  text += std::to_string(decimal.point - 1);
}

}  // namespace

void AppendShownNumber(std::string& text, long double value, int maxDecimals, char decimalSeparator) {
  const std::size_t start = text.size();
  AppendNumber(text, value, maxDecimals, decimalSeparator);
  const bool writtenAsZero = text.size() == start + 1 && text[start] == '0';
  if (writtenAsZero && value != 0 && std::isfinite(value)) {
    text.resize(start);
    AppendScientific(text, value, decimalSeparator);
  }
}

void AppendExponentNumber(std::string& text, long double value, char decimalSeparator) {
  if (!AppendSpecial(text, value)) AppendScientific(text, value, decimalSeparator, kShownDigits);
}

std::string FormatShownNumber(long double value, int maxDecimals, char decimalSeparator) {
  std::string text;
  AppendShownNumber(text, value, maxDecimals, decimalSeparator);
  return text;
}

namespace {

// The number of digits of the value at 15 significant digits, trailing zeros dropped, and where its
// decimal point stands among them.
struct Significant {
  int count = 0;
  int point = 0;
};
Significant SignificantOf(long double magnitude) {
  const DecimalDigits decimal = RoundedDigits(magnitude, kAnyDecimals, kShownDigits);
  int count = decimal.count;
  while (count > 0 && decimal.Digits()[count - 1] == '0') --count;
  return {count, decimal.point};
}

// The value rounded at maxDecimals decimals (and 15 digits), as the nearest long double.
long double RoundedValue(long double value, int maxDecimals) {
  const DecimalDigits decimal = RoundedDigits(std::fabs(value), maxDecimals, kShownDigits);
  if (decimal.count == 0) return 0;
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), "%s%.*se%d", value < 0 ? "-" : "", decimal.count, decimal.Digits(),
                decimal.point - decimal.count);
  return std::strtold(text.data(), nullptr);
}

// So many significant digits, in plain decimals from 0.0001 up and in scientific form below.
void AppendDigitsKept(std::string& text, long double value, char decimalSeparator, int digitsKept) {
  const DecimalDigits kept = RoundedDigits(std::fabs(value), kAnyDecimals, digitsKept);
  constexpr int kLowestPlainPoint = -3;  // 0.0001 has its first digit at the fourth decimal
  if (kept.point < kLowestPlainPoint) {
    AppendScientific(text, value, decimalSeparator, digitsKept);
  } else {
    AppendPlain(text, value < 0, kept, decimalSeparator);
  }
}

// How many significant digits of a value with its first digit at point lie at or above the place of
// the error bound (none or fewer when the bound is larger than the value's first digit).
int DigitsAboveNoise(int point, long double noise) {
  if (!(noise > 0) || !std::isfinite(noise)) return kScientificDigits;
  const long double places = std::floor(-std::log10(noise));  // decimals whose unit is not below the bound
  return static_cast<int>(std::clamp<long double>(point + places, -kScientificDigits, kScientificDigits));
}

}  // namespace

void AppendSignificantNumber(std::string& text, long double value, int maxDecimals, char decimalSeparator,
                             long double noise) {
  if (AppendSpecial(text, value)) return;
  const Significant significant = SignificantOf(std::fabs(value));
  const int left = significant.point + maxDecimals;  // digits of the value at or above the last decimal
  // Held exactly: no digit beyond the pattern's decimals, or none beyond the error bound's reach.
  const bool held =
      significant.count <= left || (noise > 0 && std::fabs(value - RoundedValue(value, maxDecimals)) <= noise);
  if (left >= kFewestSignificant || held) {
    AppendNumber(text, value, maxDecimals, decimalSeparator);
    return;
  }
  // Six digits, but none below the error bound: those would show the error, not the value.
  const int kept = std::clamp(DigitsAboveNoise(significant.point, noise), 1, kScientificDigits);
  if (kept > left) {
    AppendDigitsKept(text, value, decimalSeparator, kept);
    return;
  }
  const std::size_t start = text.size();
  AppendNumber(text, value, maxDecimals, decimalSeparator);
  if (text.size() == start + 1 && text[start] == '0') {
    // Beyond the bound, so not zero, yet no decimal of the pattern shows it: its first digit.
    text.resize(start);
    AppendDigitsKept(text, value, decimalSeparator, 1);
  }
}

std::string FormatSignificantNumber(long double value, int maxDecimals, char decimalSeparator, long double noise) {
  std::string text;
  AppendSignificantNumber(text, value, maxDecimals, decimalSeparator, noise);
  return text;
}

std::string FormatTypedNumber(long double value, char decimalSeparator) {
  std::string text;
  if (AppendSpecial(text, value)) return text;
  const DecimalDigits all = RoundedDigits(std::fabs(value), kAnyDecimals, kShownDigits);
  if (all.point < -3) {
    AppendScientific(text, value, decimalSeparator);
  } else {
    AppendPlain(text, value < 0, all, decimalSeparator);
  }
  return text;
}

long double ShownValue(long double value) {
  if (!std::isfinite(value) || value == 0) return value;
  const DecimalDigits decimal = RoundedDigits(std::fabs(value), kAnyDecimals, kShownDigits);
  std::array<char, 48> text{};
  std::snprintf(text.data(), text.size(), "%s%.*se%d", value < 0 ? "-" : "", decimal.count, decimal.Digits(),
                decimal.point - decimal.count);
  return std::strtold(text.data(), nullptr);
}

}  // namespace kuc::data
