// kuc-menu: the program-group service "PROGMAN" by hand, through the same client conversation the
// installer and the uninstaller use.
//
//   kuc-menu list                 the groups, one a line (the reply to "Groups")
//   kuc-menu show GROUP           the group's line and one line per item (the reply to its name)
//
// The service ends its lines with CR LF; the tool prints them as a shell reads lines, ended by LF, so
// that kuc-menu list | while read -r g; do kuc-menu show "$g"; done finds every group.
//   kuc-menu exec 'BLOCK'         a command block, e.g. '[CreateGroup("Tools", 0)]'; lines may end with
//                                 LF or CR LF, and the last line's end may be left out
//
// Arguments and output are UTF-8; the service speaks Windows-1252. Exit status: 0 success, 1 a usage
// error or an unknown group, 2 a block that the service refused or could not record (its reason on
// standard error).
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/codepage/cp1252.h"
#include "platform/dde/dde_client.h"
#include "platform/dde/program_groups.h"
#include "product/product_description.h"

namespace {

constexpr int kUsageError = 1;
constexpr int kRefused = 2;

constexpr const char* kUsage =
    "usage: kuc-menu list\n"
    "       kuc-menu show GROUP\n"
    "       kuc-menu exec BLOCK\n";

int Usage() {
  std::cerr << kUsage;
  return kUsageError;
}

std::optional<std::string> FromArgument(const char* argument) {
  std::optional<std::string> text = kuc::codepage::Utf8ToCp1252(argument);
  if (!text) std::cerr << "kuc-menu: \"" << argument << "\" has a character that Windows-1252 lacks\n";
  return text;
}

// Lines ended by LF become lines ended by CR LF; a last line without an end gets one.
std::string AsBlock(const std::string& text) {
  std::string block;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) block += '\r';
    block += text[i];
  }
  if (!block.empty() && !block.ends_with("\r\n")) block += "\r\n";
  return block;
}

// The reply's lines, each ended by LF (a CR before it dropped), the last one too.
int Print(const std::string& reply) {
  std::string lines;
  for (std::size_t start = 0; start < reply.size();) {
    std::size_t end = reply.find('\n', start);
    if (end == std::string::npos) end = reply.size();
    std::string_view line(reply.data() + start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.append(line);
    lines += '\n';
    start = end + 1;
  }
  std::cout << kuc::codepage::Cp1252ToUtf8(lines);
  return std::cout.flush() ? 0 : kRefused;
}

}  // namespace

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  using namespace kuc::dde;
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  if (command == "list" && argc == 2) {
    TDdeClientConv conversation;
    if (!conversation.SetLink(kProgramGroupService, "")) return kRefused;
    return Print(conversation.RequestData(kGroupsItem));
  }
  if (command == "show" && argc == 3) {
    const std::optional<std::string> group = FromArgument(argv[2]);
    if (!group) return kUsageError;
    TDdeClientConv conversation;
    if (!conversation.SetLink(kProgramGroupService, "")) return kRefused;
    const std::string reply = conversation.RequestData(*group);
    if (reply.empty()) {
      std::cerr << "kuc-menu: there is no group \"" << argv[2] << "\"\n";
      return kUsageError;
    }
    return Print(reply);
  }
  if (command == "exec" && argc == 3) {
    const std::optional<std::string> text = FromArgument(argv[2]);
    if (!text) return kUsageError;
    std::string data = AsBlock(*text);
    data += '\0';
    ProgramGroupService service;
    const kuc::Result<std::monostate, std::string> done = service.Carry(data);
    if (!done) {
      std::cerr << "kuc-menu: " << kuc::codepage::Cp1252ToUtf8(done.error()) << "\n";
      return kRefused;
    }
    return 0;
  }
  return Usage();
}
