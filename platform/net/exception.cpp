/*
 * Reads decimal numbers with std::from_chars and throws EConvertError, with the text in its
 * message, when the text does not fit. StrToPort takes StrToInt's result and narrows it to a port.
 */
#include "platform/net/exception.h"

#include <charconv>

#include "platform/base/printable.h"

namespace kuc {

int StrToInt(const std::string& text) {
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) start = text.size();
  if (start < text.size() && text[start] == '+') ++start;  // from_chars takes "-" but not "+"
  // "+-5" would otherwise pass as -5, since the '+' has been skipped.
  const bool signTwice = start < text.size() && start > 0 && text[start - 1] == '+' && text[start] == '-';
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data() + start, end, value);
  // For "12a" from_chars yields 12 but stops before the end.
  if (signTwice || error != std::errc() || stop != end) {
    throw EConvertError("'" + Printable(text) + "' is not a valid integer value");
  }
  return value;
}

std::uint16_t StrToPort(const std::string& text) {
  const int value = StrToInt(text);
  if (value < 0 || value > 65535) throw EConvertError("'" + Printable(text) + "' is not a valid port number");
  return static_cast<std::uint16_t>(value);
}

}  // namespace kuc
