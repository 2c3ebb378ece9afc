// Outside text (a server's header line, a name typed into a command) shown inside a message: bytes below
// 32 and DEL are written as escapes, so that a NUL cannot cut the message short and a line feed or a
// terminal's escape sequence cannot forge a line of its own. "127.0.0.1\0.evil" is shown as
// "127.0.0.1\0.evil" (a backslash and a zero); a backslash itself stays as it is, since Windows-form paths
// are full of them. Bytes of 128 and above (Windows-1252 letters) are kept.
#pragma once

#include <string>
#include <string_view>

namespace kuc {

std::string Printable(std::string_view text);

}  // namespace kuc
