// Runs a program to its end and collects what it wrote, for tests of the command-line tools.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace kuc::test {

struct ProcessResult {
  int status = -1;  // the exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs program with arguments, standard input from input, in the environment of the test with the given
// variables changed.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& input = {}, const std::map<std::string, std::string>& environment = {});

}  // namespace kuc::test
