/*
 * Builds a command line from arguments by quoting each one separately and joining them with single
 * spaces, so an empty argument still shows up as "".
 */
#include "dde/exec_line.h"

namespace kuc::dde {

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
  std::vector<std::string> words;
  // Here sh receives the program as $0 and the others as $@, and exec then replaces the shell with
  // the program.
  if (!arguments.empty() && arguments.front().find('%') != std::string::npos) {
    words = {"/bin/sh", "-c", "exec \"$0\" \"$@\""};
  }
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::string line;
  for (const std::string& argument : words) {
    if (!line.empty()) line += ' ';
    line += QuoteExecArgument(argument);
  }
  return line;
}

}  // namespace kuc::dde
