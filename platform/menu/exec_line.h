// The Exec= value of a desktop entry, written by the desktop-entry rules so that the program and its
// arguments reach exec as they stand, whatever they hold: each argument in double quotes, with '"', '`',
// '$' and '\' inside preceded by a backslash, and every '%' doubled (a single '%' would be a field code).
// The general escaping of string values (a backslash doubled once more) is the key file writer's job.
//
//   { "/home/ann/Program Files/$HOME/100%.exe" }  ->  "/home/ann/Program Files/\$HOME/100%%.exe"
//
// Arguments are UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kuc::menu {

std::string QuoteExecArgument(std::string_view argument);
std::string ExecLine(const std::vector<std::string>& arguments);

}  // namespace kuc::menu
