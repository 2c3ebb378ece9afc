// Splitting a Windows command line into arguments, as the C runtime of Windows programs does.
#include "platform/shell/command_line.h"

#include <gtest/gtest.h>

namespace kuc::shell {
namespace {

struct SplitCase {
  const char* commandLine;
  std::vector<std::string> arguments;
};

TEST(SplitCommandLine, FollowsTheWindowsRules) {
  const SplitCase cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"one two\tthree", {"one", "two", "three"}},
      {"\"Kavrin Unit Converter v1.5\"", {"Kavrin Unit Converter v1.5"}},
      {"a\"b c\"d e", {"ab cd", "e"}},
      {"\"\" x", {"", "x"}},
      {"C:\\Program Files\\ C:\\a\\\\b", {"C:\\Program", "Files\\", "C:\\a\\\\b"}},
      {"\"C:\\Program Files\\\\\" next", {"C:\\Program Files\\", "next"}},  // 2n backslashes: n, then the quote
      {"a\\\"b", {"a\"b"}},                                                 // 2n+1: n and a literal quote
      {"a\\\\\\\"b", {"a\\\"b"}},
      {"\"unterminated quote", {"unterminated quote"}},
      {"trailing\\", {"trailing\\"}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.commandLine), c.arguments) << c.commandLine;
  }
}

}  // namespace
}  // namespace kuc::shell
