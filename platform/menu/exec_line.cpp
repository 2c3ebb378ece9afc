/*
 * Turns a list of arguments into one line by quoting each on its own and joining them with single
 * spaces; no arguments give an empty line.
 */
#include "platform/menu/exec_line.h"

namespace kuc::menu {

std::string QuoteExecArgument(std::string_view argument) {
  std::string quoted = "\"";
  for (const char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c == '%' ? std::string("%%") : std::string(1, c);
  }
  quoted += '"';
  return quoted;
}

std::string ExecLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& argument : arguments) {
    // Even an empty argument adds its two quotes, so the line is empty only before the first.
    if (!line.empty()) line += ' ';
    line += QuoteExecArgument(argument);
  }
  return line;
}

}  // namespace kuc::menu
