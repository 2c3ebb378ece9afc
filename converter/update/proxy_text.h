// Whether the proxy text of the settings names a proxy: the rule the data-file update has always applied,
// which the exchange-rate update shares. A text that does not is ignored and the connection is direct.
//
//   NamesAProxy("proxy.example:3128")  // true
//   NamesAProxy(" x ")                 // false: one character besides the spaces around it
//   NamesAProxy("x\t")                 // false likewise: a tab or another control character is trimmed too
#pragma once

#include <string_view>

namespace kuc::update {

// At least two characters once the spaces and control characters at both ends are left out, as the
// run-time library's Trim leaves them out. The text itself is not changed: each update uses it as it takes
// it (the data-file update as typed, spaces and all).
bool NamesAProxy(std::string_view proxyText);

}  // namespace kuc::update
