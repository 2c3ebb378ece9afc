// What the converter's windows must show, as the kuc tool gives it for the same conversion.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"

namespace kuc::test {

// The clipboard texts of a conversion's lines ("34", "length", "centimetres"), by the kuc at kucPath.
inline std::vector<std::string> KucLines(const std::string& kucPath, const std::vector<std::string>& conversion) {
  std::vector<std::string> arguments{"convert", "--clipboard"};
  arguments.insert(arguments.end(), conversion.begin(), conversion.end());
  std::istringstream out(RunProcess(kucPath, arguments).out);
  std::vector<std::string> lines;
  std::string sentence;
  std::getline(out, sentence);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  return lines;
}

}  // namespace kuc::test
