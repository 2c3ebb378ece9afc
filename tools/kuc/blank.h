// The blanks between the words of a typed question or command: a space or a tab.
#pragma once

namespace kuc::tool {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace kuc::tool
