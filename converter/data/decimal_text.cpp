/*
 * Turns typed text into a double and a double back into fixed-point text, both with the caller's
 * decimal separator. Reading checks the grammar by hand while building a locale-free copy, and
 * only that copy goes to from_chars. Writing takes its digits, already rounded, from RoundedDigits
 * and only lays them out around the point.
 */
#include "converter/data/decimal_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "converter/data/number_format.h"

namespace kuc::data {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text, char decimalSeparator) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);

  // Rewritten in the form from_chars reads: no "+" and "." as the separator.
  std::string plain;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    if (text[at] == '-') plain += '-';
    ++at;
  }
  const std::size_t wholeEnd = SkipDigits(text, at);
  plain.append(text.substr(at, wholeEnd - at));
  std::size_t digits = wholeEnd - at;
  at = wholeEnd;
  if (at < text.size() && text[at] == decimalSeparator) {
    const std::size_t fractionEnd = SkipDigits(text, at + 1);
    plain += '.';
    plain.append(text.substr(at + 1, fractionEnd - at - 1));
    digits += fractionEnd - at - 1;
    at = fractionEnd;
  }
  // Digits on both sides of the separator count together, so ".5" and "5." pass while "." and "-"
  // do not.
  if (digits == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponentAt = at + 1;
    if (exponentAt < text.size() && (text[exponentAt] == '+' || text[exponentAt] == '-')) ++exponentAt;
    const std::size_t exponentEnd = SkipDigits(text, exponentAt);
    if (exponentEnd == exponentAt) return std::nullopt;
    plain += 'e';
    // The exponent's own sign is copied too, since from_chars refuses a leading "+" but accepts
    // one after the "e".
    plain.append(text.substr(at + 1, exponentEnd - at - 1));
    at = exponentEnd;
  }
  if (at != text.size()) return std::nullopt;

  double value = 0;
  const std::from_chars_result read = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  // from_chars reports overflow and underflow with this same code and leaves value untouched, so
  // the text has to tell them apart.
  if (read.ec == std::errc::result_out_of_range) {
    // A number too small for a double is zero; one too large is no number the field can hold.
    const bool tiny = plain.find("e-") != std::string::npos;
    if (!tiny) return std::nullopt;
    return plain.front() == '-' ? -0.0 : 0.0;
  }
  if (read.ec != std::errc() || read.ptr != plain.data() + plain.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FormatFixed(double value, int precision, char decimalSeparator) {
  precision = std::clamp(precision, 0, 18);
  data::DecimalDigits decimal;
  decimal.count = 0;
  // Zero and non-finite values keep count at 0, which the loop below takes as zero.
  if (std::isfinite(value) && value != 0) decimal = data::RoundedDigits(std::fabs(value), precision, 10);
  bool zero = true;
  for (int k = 0; k < decimal.count; ++k) zero = zero && decimal.At(k) == '0';
  std::string text = value < 0 && !zero ? "-" : "";
  if (zero || decimal.point <= 0) {
    text += '0';
  } else {
    for (int k = 0; k < decimal.point; ++k) text += decimal.At(k);
  }
  if (precision > 0) {
    text += decimalSeparator;
    // Relies on At giving '0' outside the kept digits: 123456789.25 keeps 1234567893 with point 9,
    // so k = 0 writes '3' and k = 1 lies past the end.
    for (int k = 0; k < precision; ++k) text += zero ? '0' : decimal.At(decimal.point + k);
  }
  return text;
}

}  // namespace kuc::data
