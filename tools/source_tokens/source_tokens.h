// The words of a line of the tools' readable sources (kcd's conversion data source, kcs's skin
// manifest): quoted strings and bare tokens, and the quoting of texts for the sources the dumps write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace kuc::tools {

// One value of a line: a quoted string (already unescaped, still UTF-8) or a bare token.
struct Token {
  std::string text;
  bool quoted = false;
};

// Where "#" starts a comment (outside strings): anywhere, even right after a bare token (kcd's data
// source), or only at the start of a line or before a blank, so that "#1D5A91" can be a value (kcs).
enum class Comments { Anywhere, AtStartOrBeforeBlank };

// The tokens of one line. Strings take the escapes \", \\ and \xHH.
Result<std::vector<Token>, std::string> Tokenize(std::string_view line, Comments comments);

// A quoted token's text in Windows-1252, with its \xHH bytes put in place.
Result<std::string, std::string> Cp1252Of(const Token& token);

// A Windows-1252 text as a quoted string that Tokenize and Cp1252Of read back to the same bytes.
std::string Quoted(std::string_view text);

// A UTF-8 text (a file name) as a quoted string; only '"' and '\' are escaped.
std::string QuotedUtf8(std::string_view text);

}  // namespace kuc::tools
