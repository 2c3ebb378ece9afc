// The words of a conversion: singular and plural unit names, the sentence above the results and the text
// a click on a result line copies.
#pragma once

#include <string>
#include <string_view>

namespace kuc::data {

// Texts the converter keeps in fixed buffers are cut to this many characters.
inline constexpr std::size_t kMaxLineLength = 255;

// The name in the form that suits the number; "one" is the number 1 exactly, in the precision it is held.
//   "metre(s)"  -> "metre" for 1, "metres" otherwise (only the first marker changes)
//   "foot|feet" -> "foot" for 1, "feet" otherwise; this rule wins over "(s)", which then stays as written
std::string Plural(std::string_view name, long double number);

// Plural's text appended to text.
void AppendPlural(std::string& text, std::string_view name, long double number);

// The source with every occurrence of old replaced by new, searching afresh from the start after each
// replacement. When new itself holds old (an endless replacement), the source is returned unchanged.
std::string ReplaceStr(std::string_view oldText, std::string_view newText, std::string_view source);

// "The length 34 centimetres can also be expressed as the following:-": the category name with A to Z
// lowered, the quantity as the user typed it (12.75431 stays "12.75431"; below 0.0001 six significant
// digits in scientific form, as FormatTypedNumber writes it), and the source unit's name in the form that
// suits the quantity itself.
std::string ResultSentence(std::string_view categoryName, double quantity, std::string_view unitName,
                           char decimalSeparator);

// What a click on a result line's icon copies. A line "metres|1.5_" (a simple pattern, the number ended by
// the marker "_") gives "1.5 metres"; a line without the marker ("feet and inches|5 ft 3 in") gives its
// value text as shown.
std::string ClipboardText(std::string_view resultLine);

}  // namespace kuc::data
