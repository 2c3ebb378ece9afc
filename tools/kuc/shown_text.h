// Texts as kuc writes them: a data file's Windows-1252 names in UTF-8 for a terminal or a pipe, and the
// same texts as JSON strings for scripts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kuc::tool {

// The text in UTF-8, every control character written as \xHH: the C0 characters, DEL, and the C1
// characters that the code page's five undefined bytes stand for. A name in a data file can so never
// move the cursor, set the terminal's title or split a line: "a<ESC>[2Jb" is written "a\x1b[2Jb".
std::string Shown(std::string_view cp1252);

// Whether the text holds one of those control characters.
bool HoldsControlCharacter(std::string_view cp1252);

// A JSON string (quotes included) of the text in UTF-8, escaped as RFC 8259 asks: "\"", "\\" and every
// control character (as \u001b).
std::string JsonString(std::string_view cp1252);

// A JSON array of those strings: ["a","b"].
std::string JsonStrings(const std::vector<std::string>& cp1252);

// A JSON number with all the digits the value holds as a double (the shortest text that reads back to
// it: 96.56064, 1e-15); one beyond the range of a double keeps its extended-precision digits (1e+608).
// A value that is not a finite number is written as null.
std::string JsonNumber(long double value);

}  // namespace kuc::tool
