// Windows-1252, the single-byte code page in which all the product's texts and files are written, and
// UTF-8, in which Linux and Qt speak. Texts cross between the two only at the edges: file names, command
// lines and the user interface.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kuc::codepage {

// Every byte has a meaning: the five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) become the control characters of the same number, as Windows itself maps them.
std::string Cp1252ToUtf8(std::string_view text);

// One byte's character, and the byte of a character (nothing when the code page lacks it).
char32_t CodePoint(unsigned char byte);
std::optional<unsigned char> ByteOf(char32_t codePoint);

// Nothing when the text is not valid UTF-8 or holds a character that Windows-1252 lacks.
std::optional<std::string> Utf8ToCp1252(std::string_view text);

// As Utf8ToCp1252, but every character that cannot be converted becomes '?'.
std::string Utf8ToCp1252Lossy(std::string_view text);

}  // namespace kuc::codepage
