/*
 * Reads a decimal number with from_chars, after skipping by hand the leading spaces and "+" it
 * does not take. StrToPort adds the range check to StrToInt.
 */
#include "platform/net/str_to_int.h"

#include <charconv>

#include "platform/base/printable.h"

namespace kuc::net {

Result<int, std::string> StrToInt(const std::string& text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) start = text.size();
  if (start < text.size() && text[start] == '+') ++start;  // from_chars takes "-" but not "+"
  // With the "+" skipped, "+-5" would otherwise read as -5.
  const bool signTwice = start < text.size() && start > 0 && text[start - 1] == '+' && text[start] == '-';
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data() + start, end, value);
  // stop short of end means trailing characters, as in "12a"; an empty or overflowing number sets
  // error.
  if (signTwice || error != std::errc() || stop != end) {
    return Fail("'" + Printable(text) + "' is not a valid integer value");
  }
  return value;
}

Result<std::uint16_t, std::string> StrToPort(const std::string& text) {
  const Result<int, std::string> value = StrToInt(text);
  if (!value) return Fail(value.error());
  if (*value < 0 || *value > 65535) return Fail("'" + Printable(text) + "' is not a valid port number");
  return static_cast<std::uint16_t>(*value);
}

}  // namespace kuc::net
