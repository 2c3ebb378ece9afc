// The command block that a program sends to "PROGMAN" in one execute: one command per line, each line
// ended by CR LF, the whole ended by one zero byte. Exactly these forms are taken (command names in any
// case, blanks allowed after a comma and around an argument):
//
//   [CreateGroup("Example Writer v2.0", 0)]              create the group, or make an existing one current
//   [ShowGroup("Example Writer v2.0", 1)]                make the group current (it has no window here)
//   [AddItem("C:\Example\Writer.exe","Example Writer",,,,,"C:\Example")]
//                                                        an item of the current group: command line, name,
//                                                        four empty places, working folder
//   [DeleteGroup("Example Writer v2.0")]                 remove the group and its items
//
// A block that holds anything else (another command, another shape of arguments, a missing bracket or
// line end, an empty line, a zero byte before the end) is refused as a whole. So is a quoted text that
// holds a double quote, a square bracket or a control character: a name with one of those could close
// its command early and slip another into the block.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/result.h"

namespace kuc::dde {

struct CreateGroupCommand {
  std::string group;
};
struct ShowGroupCommand {
  std::string group;
  int showCommand = 1;
};
struct AddItemCommand {
  std::string commandLine;
  std::string name;
  std::string workingFolder;
};
struct DeleteGroupCommand {
  std::string group;
};

using ProgramCommand = std::variant<CreateGroupCommand, ShowGroupCommand, AddItemCommand, DeleteGroupCommand>;

// An execute's data, its terminating zero byte included; the commands in order, or why the block is
// refused ("line 2: unknown command \"Reboot\"").
Result<std::vector<ProgramCommand>, std::string> ParseCommandBlock(std::string_view data);

// Whether a name or path can stand between the double quotes of a command: no '"', '[', ']' or
// control character (Windows-1252's five unassigned bytes count as control characters).
bool IsQuotableText(std::string_view text);

}  // namespace kuc::dde
