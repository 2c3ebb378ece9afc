// The run-time library's base exception and its integer conversion, as the HTTP client raises them.
//
// The client is the one part of the product that reports its failures by raising errors: its own classes
// (tcpip_errors.h) derive from Exception, and a number in a URL or a response header that is not a
// decimal number raises EConvertError, whose message names the text: StrToInt("12a") raises
// "'12a' is not a valid integer value" (the text's control characters escaped, base/printable.h). Messages
// are Windows-1252 text, shown as they stand.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace kuc {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A decimal integer: leading spaces, an optional sign, then digits only, within the 32-bit range.
// Anything else raises EConvertError: "", " 12 ", "0x1F", "1e3" and "2147483648" all do.
int StrToInt(const std::string& text);

// A port number: StrToInt's decimal form, within 0 to 65535; "70000" raises
// "'70000' is not a valid port number".
std::uint16_t StrToPort(const std::string& text);

}  // namespace kuc
