// The words of a skin manifest line: quoted strings and bare tokens, and the quoting of texts for the
// manifest that kcs dump writes. The same rules as the conversion data source of kcd.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace kuc::kcs {

// One value of a line: a quoted string (already unescaped, still UTF-8) or a bare token.
struct Token {
  std::string text;
  bool quoted = false;
};

// The tokens of one line; "#" outside a string starts a comment. Strings take the escapes \", \\ and \xHH.
Result<std::vector<Token>, std::string> Tokenize(std::string_view line);

// A quoted token's text in Windows-1252, with its \xHH bytes put in place.
Result<std::string, std::string> Cp1252Of(const Token& token);

// A Windows-1252 text as a quoted manifest string that Tokenize and Cp1252Of read back to the same bytes.
std::string Quoted(std::string_view text);

// A UTF-8 text (a file name) as a quoted manifest string; only '"' and '\' are escaped.
std::string QuotedUtf8(std::string_view text);

}  // namespace kuc::kcs
