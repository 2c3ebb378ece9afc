// What Tab completes at kuc's prompt: a unit's name as the unit list shows it after a quantity ("34
// centim" -> "34 centimetres"), a category's name after "units", a command word at the start. A name may
// hold blanks: "1 US cu" -> "1 US customary cups", the longest typed words a name begins with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kuc::tool {

struct Completion {
  std::size_t from = 0;            // where the typed text that a name replaces begins
  std::vector<std::string> names;  // the names it may become, in the order given; empty for none
};

// The completion of the line up to the cursor (Windows-1252). Names are compared without regard to case.
Completion CompleteLine(std::string_view line, const std::vector<std::string>& unitNames,
                        const std::vector<std::string>& categoryNames, char decimalSeparator);

// The longest text every name begins with, without regard to case, in the first name's letters.
std::string CommonBeginning(const std::vector<std::string>& names);

}  // namespace kuc::tool
