// The run-time library's integer conversions, as the HTTP client reads the numbers of a URL and of a reply.
// A text that is not such a number gives the conversion's message, which names the text: StrToInt("12a")
// gives "'12a' is not a valid integer value" (the text's control characters escaped, base/printable.h).
// Messages are Windows-1252 text, shown as they stand.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/result.h"

namespace kuc::net {

// A decimal integer: leading spaces, an optional sign, then digits only, within the 32-bit range.
// Anything else is refused: "", " 12 ", "0x1F", "1e3" and "2147483648" all are.
Result<int, std::string> StrToInt(const std::string& text);

// A port number: StrToInt's decimal form, within 0 to 65535; "70000" gives
// "'70000' is not a valid port number".
Result<std::uint16_t, std::string> StrToPort(const std::string& text);

}  // namespace kuc::net
