#include "installer/replace_text.h"

namespace kuc::installer {

bool ReplaceText(std::string_view find, std::string_view replacement, std::string& result, std::string_view source) {
  if (find.empty() || replacement.find(find) != std::string_view::npos) return false;
  std::string text(source);
  // Searching again from where the last replacement began finds every new occurrence that the
  // replacement forms with the text before it, as a search from the start would, without rescanning.
  std::size_t from = 0;
  for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, from)) {
    text.replace(at, find.size(), replacement);
    from = at >= find.size() ? at - find.size() + 1 : 0;
  }
  result = std::move(text);
  return true;
}

std::string CollapseBackslashes(std::string_view path) {
  std::string collapsed;
  ReplaceText("\\\\", "\\", collapsed, path);
  return collapsed;
}

std::string JoinPath(std::string_view first, std::string_view second) {
  std::string joined(first);
  joined += '\\';
  joined += second;
  return CollapseBackslashes(joined);
}

}  // namespace kuc::installer
