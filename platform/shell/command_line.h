// A command line in the Windows form, split into the arguments a program receives, as the C runtime of
// Windows programs splits it: blanks (spaces and tabs) separate arguments; double quotes group blanks
// into one argument and are not part of it; a backslash is literal unless a run of them ends at a double
// quote. There, 2n backslashes give n and the quote groups; 2n + 1 backslashes give n and a literal quote.
//
//   Uninstall.exe "Example Writer v2.0"        ->  Uninstall.exe | Example Writer v2.0
//   a\\b "c\"d" ""                               ->  a\\b | c"d | (empty)
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kuc::shell {

std::vector<std::string> SplitCommandLine(std::string_view commandLine);

}  // namespace kuc::shell
