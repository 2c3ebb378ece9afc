// The quantity's number text, without the field: reading a typed number in the user's locale, and the text
// the quantity field shows for a value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kuc::data {

// The text as a decimal number, the 64-bit double nearest to it: optional blanks, an optional sign, digits with
// at most one decimal separator (the locale's), an optional exponent ("1,5E3" in a comma locale), optional
// blanks. Nothing when the text is no such number (empty, a lone sign, letters, two separators) or lies
// beyond the range of a double. "0.1" reads as the double nearest 0.1, so 26.2 miles stays 26.2 miles
// through the arithmetic (a 32-bit float would make it 26.2000007629...).
std::optional<double> ParseDecimal(std::string_view text, char decimalSeparator);

// The field's text for a value: fixed-point with exactly precision decimals, rounded half away from zero
// to precision decimals but to no more than 10 significant digits (the decimals beyond them written as
// zeros), a leading "-" for negatives, no thousands separators. 7.5 with 2 decimals gives "7.50", and
// 123456789.25 gives "123456789.30" (ten significant digits, then zeros); a value that rounds to zero
// is written without its sign. A value of more than 10 whole digits is written in full,
// rounded to 10 significant digits: 1234567890123 gives "1234567890000.00".
std::string FormatFixed(double value, int precision, char decimalSeparator);

}  // namespace kuc::data
