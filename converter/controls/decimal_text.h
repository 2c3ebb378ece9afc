// The quantity field's number text, without the field: reading a typed number in the user's locale.
#pragma once

#include <optional>
#include <string_view>

namespace kuc::controls {

// The text as a decimal number narrowed to a 32-bit float: optional blanks, an optional sign, digits with
// at most one decimal separator (the locale's), an optional exponent ("1,5E3" in a comma locale), optional
// blanks. Nothing when the text is no such number (empty, a lone sign, letters, two separators) or lies
// beyond the range of a 32-bit float.
std::optional<float> ParseDecimal(std::string_view text, char decimalSeparator);

}  // namespace kuc::controls
