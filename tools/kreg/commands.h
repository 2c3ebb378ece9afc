// What kreg does for each command, over the same registry layer the programs use. Exit statuses: 0
// success, 1 a key or value that does not exist, 2 anything else (bad arguments, a file that cannot be
// read or written, a hive that cannot be saved), with the reason on the error stream.
#pragma once

#include <iosfwd>

#include "tools/kreg/command_line.h"

namespace kuc::kreg {

inline constexpr int kSucceeded = 0;
inline constexpr int kNotFound = 1;
inline constexpr int kFailed = 2;

int Run(const Command& command, std::ostream& out, std::ostream& err);

}  // namespace kuc::kreg
