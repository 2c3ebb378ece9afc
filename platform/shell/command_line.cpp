/*
 * Splits in one forward pass, building one argument per turn of the outer loop.
 */
#include "platform/shell/command_line.h"

namespace kuc::shell {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> arguments;
  std::size_t at = 0;
  while (true) {
    while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
    if (at == commandLine.size()) return arguments;

    std::string argument;
    // Starts afresh for each argument; an unclosed quote takes in the rest of the line.
    bool quoted = false;
    while (at < commandLine.size() && (quoted || !IsBlank(commandLine[at]))) {
      std::size_t backslashes = 0;
      while (at < commandLine.size() && commandLine[at] == '\\') {
        ++backslashes;
        ++at;
      }
      if (at < commandLine.size() && commandLine[at] == '"') {
        argument.append(backslashes / 2, '\\');
        // Three backslashes and a quote give one backslash and a literal quote.
        if (backslashes % 2 == 1) {
          argument += '"';
        } else {
          quoted = !quoted;
        }
        ++at;
      } else {
        argument.append(backslashes, '\\');
        // The backslash run may have reached a blank or the end, so both are tested again.
        if (at < commandLine.size() && (quoted || !IsBlank(commandLine[at]))) argument += commandLine[at++];
      }
    }
    // Also pushes the empty argument that "" stands for.
    arguments.push_back(std::move(argument));
  }
}

}  // namespace kuc::shell
