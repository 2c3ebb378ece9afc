// Arithmetic in the data source: a factor may be written as the definition it comes from.
#pragma once

#include <optional>
#include <string_view>

namespace kuc::kcd {

// The value of an expression of decimal numbers, + - * / and parentheses, without blanks, evaluated in
// extended precision: "0.3048*5280", "4.4482216152605/0.00064516", "-(1+2)". Nothing when it is not such
// an expression or divides by zero.
std::optional<long double> EvaluateExpression(std::string_view text);

// Whether the text is a single decimal number (then it is read directly in the field's own precision,
// so that a dumped number reads back to the same bits).
bool IsPlainNumber(std::string_view text);

}  // namespace kuc::kcd
