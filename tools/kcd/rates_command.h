// kcd rates RATES.xml --data FILE -o OUT [--source SRC]: a data file with a day's reference rates.
#pragma once

#include <string>
#include <vector>

namespace kuc::kcd {

// The arguments after "rates"; the exit status (0, 1 for a usage or data error, 2 for a file error).
int RatesCommand(const std::vector<std::string>& arguments);

}  // namespace kuc::kcd
