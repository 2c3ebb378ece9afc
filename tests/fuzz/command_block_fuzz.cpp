// Fuzz target: the command block that "PROGMAN" takes in an execute, on any bytes (with and without the
// terminating zero byte):
//   - every text of a block that is taken can stand between double quotes, and the block holds one
//     command per CR LF;
//   - the commands written back in the block's own form read to the very same commands.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dde/command_block.h"

namespace {

using namespace kuc::dde;

std::string Quoted(const std::string& text) {
  if (!IsQuotableText(text)) std::abort();
  return "\"" + text + "\"";
}

std::string Line(const ProgramCommand& command) {
  if (const auto* create = std::get_if<CreateGroupCommand>(&command))
    return "[CreateGroup(" + Quoted(create->group) + ", 0)]";
  if (const auto* show = std::get_if<ShowGroupCommand>(&command)) {
    return "[ShowGroup(" + Quoted(show->group) + ", " + std::to_string(show->showCommand) + ")]";
  }
  if (const auto* add = std::get_if<AddItemCommand>(&command)) {
    return "[AddItem(" + Quoted(add->commandLine) + "," + Quoted(add->name) + ",,,,," + Quoted(add->workingFolder) +
           ")]";
  }
  return "[DeleteGroup(" + Quoted(std::get<DeleteGroupCommand>(command).group) + ")]";
}

bool Same(const ProgramCommand& a, const ProgramCommand& b) {
  if (a.index() != b.index()) return false;
  if (const auto* x = std::get_if<CreateGroupCommand>(&a)) return x->group == std::get<CreateGroupCommand>(b).group;
  if (const auto* x = std::get_if<ShowGroupCommand>(&a)) {
    const auto& y = std::get<ShowGroupCommand>(b);
    return x->group == y.group && x->showCommand == y.showCommand;
  }
  if (const auto* x = std::get_if<AddItemCommand>(&a)) {
    const auto& y = std::get<AddItemCommand>(b);
    return x->commandLine == y.commandLine && x->name == y.name && x->workingFolder == y.workingFolder;
  }
  return std::get<DeleteGroupCommand>(a).group == std::get<DeleteGroupCommand>(b).group;
}

void Check(const std::string& data) {
  const auto commands = ParseCommandBlock(data);
  if (!commands) return;
  std::size_t lineEnds = 0;
  for (std::size_t at = data.find("\r\n"); at != std::string::npos; at = data.find("\r\n", at + 2)) ++lineEnds;
  if (commands->size() != lineEnds || commands->empty()) std::abort();
  std::string written;
  for (const ProgramCommand& command : *commands) written += Line(command) + "\r\n";
  written += '\0';
  const auto again = ParseCommandBlock(written);
  if (!again || again->size() != commands->size()) std::abort();
  for (std::size_t i = 0; i < commands->size(); ++i) {
    if (!Same((*commands)[i], (*again)[i])) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  Check(bytes + '\0');
  return 0;
}
