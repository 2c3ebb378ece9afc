#include "tools/source_tokens/source_tokens.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "platform/codepage/cp1252.h"

namespace kuc::tools {
namespace {

// QuotedToken refuses raw bytes below 0x20, so in a quoted token this byte comes only from an
// escape. Even \x01 is unambiguous: it is stored as two 0x01 bytes, and Cp1252Of takes the second
// as the value.
constexpr char kEscapedByte = '\x01';  // marks a \xHH byte until the code page conversion is done

bool NeedsEscape(unsigned char byte) {
  const bool undefined = byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
  return byte < 0x20 || byte == 0x7F || undefined;
}

// The string that begins at line[at] (just behind its opening quote); at ends behind the closing one.
Result<Token, std::string> QuotedToken(std::string_view line, std::size_t& at) {
  Token token{"", true};
  while (at < line.size() && line[at] != '"') {
    if (static_cast<unsigned char>(line[at]) < 0x20) return Fail(std::string("a control character in a string"));
    if (line[at] != '\\') {
      token.text += line[at++];
      continue;
    }
    if (at + 1 >= line.size()) return Fail(std::string("a string ends with a lone backslash"));
    const char escaped = line[at + 1];
    if (escaped == '"' || escaped == '\\') {
      token.text += escaped;
      at += 2;
    } else if (escaped == 'x' && at + 4 <= line.size()) {
      unsigned value = 0;
      const auto read = std::from_chars(line.data() + at + 2, line.data() + at + 4, value, 16);
      // A single digit also parses, so the end pointer is checked too: "\x4g" stops after the 4
      // and is refused.
      if (read.ec != std::errc() || read.ptr != line.data() + at + 4) {
        return Fail(std::string("\\x must be followed by two hexadecimal digits"));
      }
      token.text += kEscapedByte;
      token.text += static_cast<char>(value);
      at += 4;
    } else {
      return Fail(std::string("unknown escape \\") + escaped);
    }
  }
  if (at >= line.size()) return Fail(std::string("a string is not closed"));
  ++at;
  return token;
}

}  // namespace

Result<std::vector<Token>, std::string> Tokenize(std::string_view line, Comments comments) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    const char c = line[at];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++at;
    } else if (c == '#' && (tokens.empty() || comments == Comments::Anywhere)) {
      break;
    } else if (c == '"') {
      ++at;
      Result<Token, std::string> token = QuotedToken(line, at);
      if (!token) return Fail(token.error());
      tokens.push_back(std::move(*token));
    } else if (c == '#' && (at + 1 >= line.size() || line[at + 1] == ' ' || line[at + 1] == '\t')) {
      break;  // a comment behind values; "#RRGGBB" is a colour
    } else {
      // A quote also ends a bare token, so ab"cd" gives two tokens. When nothing ends it, end is
      // npos and substr stops at the line's end.
      const std::size_t end = line.find_first_of(comments == Comments::Anywhere ? " \t\r\"#" : " \t\r\"", at);
      tokens.push_back({std::string(line.substr(at, end - at)), false});
      at = end == std::string_view::npos ? line.size() : end;
    }
  }
  return tokens;
}

Result<std::string, std::string> Cp1252Of(const Token& token) {
  std::string out;
  std::string run;
  auto flush = [&]() -> bool {
    const std::optional<std::string> converted = codepage::Utf8ToCp1252(run);
    if (!converted) return false;
    out += *converted;
    run.clear();
    return true;
  };
  for (std::size_t i = 0; i < token.text.size(); ++i) {
    if (token.text[i] == kEscapedByte && i + 1 < token.text.size()) {
      // On failure run keeps its text, so the flush after the loop fails again and reports the
      // error.
      if (!flush()) break;
      out += token.text[++i];
    } else {
      run += token.text[i];
    }
  }
  if (!flush()) return Fail("\"" + token.text + "\" holds a character that Windows-1252 lacks");
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  std::string run;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (NeedsEscape(byte)) {
      // The pending run goes out first to keep the order; byte 0x81, for one, then becomes the
      // four characters \x81.
      out += codepage::Cp1252ToUtf8(run);
      run.clear();
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      out += escape;
    } else {
      if (c == '"' || c == '\\') run += '\\';
      run += c;
    }
  }
  return out + codepage::Cp1252ToUtf8(run) + "\"";
}

std::string QuotedUtf8(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace kuc::tools
