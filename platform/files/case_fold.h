// Names that Windows compares without regard to letter case: file and folder names, registry keys and
// value names. The texts are Windows-1252, so the accented capitals and small letters of the code page
// pair up as well: "Café" and "CAFÉ" name the same file, "DownLoad2" and "Download2" the same value.
#pragma once

#include <string>
#include <string_view>

namespace kuc::files {

// The capital of a Windows-1252 letter; any other byte unchanged. 'é' (0xE9) gives 'É' (0xC9), 'ÿ' (0xFF)
// gives 'Ÿ' (0x9F); 'ß' and 'µ', which have no capital in the code page, stay as they are.
char FoldCase(char c);

// The text with every letter in its capital form, for use as a lookup key.
std::string FoldCase(std::string_view text);

// The text with every letter in its small form, as the platform's lower-case conversion of a
// Windows-1252 text gives it ("C:\Program Files\Café" -> "c:\program files\café").
std::string LowerCase(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Whether the text begins with start, letter case aside. An ASCII start ("https://", "dword:") can only
// match ASCII letters, so protocol words are compared as their own rules ask.
bool StartsWithIgnoringCase(std::string_view text, std::string_view start);

// Orders names as a case-insensitive listing does: by their folded forms, byte by byte.
bool LessIgnoringCase(std::string_view a, std::string_view b);

}  // namespace kuc::files
