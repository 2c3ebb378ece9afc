// "PROGMAN", the program-group service, over the desktop's application menu (menu_store.h). It takes a
// conversation on the empty topic or the topic "PROGMAN", and answers:
//
//   request "Groups"        the groups it has made, one name a line:
//                             Example Writer v2.0<CR LF>
//   request a group's name  the group's line, then one line per item, its name in double quotes first:
//                             "Example Writer v2.0",2<CR LF>
//                             "Example Writer","C:\Example\Writer.exe","C:\Example"<CR LF>
//                             "Register","C:\Example\Order.exe","C:\Example"<CR LF>
//                           (the group's line gives the number of items); no reply for an unknown group
//   execute a command block (command_block.h), carried out whole or not at all
//
// Program Manager's rules, as installers and uninstallers rely on them: CreateGroup of a group that
// exists makes it current and keeps its items; AddItem adds to the current group, and an item named
// like one the group has (in any letter case) takes its place; DeleteGroup of a group that does not
// exist, ShowGroup of one, and AddItem with no current group are refused. The current group is kept from
// one execute to the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/base/result.h"
#include "platform/dde/dde_service.h"
#include "platform/menu/menu_store.h"

namespace kuc::dde {

inline constexpr const char* kProgramGroupService = "PROGMAN";
inline constexpr const char* kGroupsItem = "Groups";

class ProgramGroupService : public DdeService {
 public:
  // The menu folders are taken from the environment at every call, unless given here.
  ProgramGroupService() = default;
  explicit ProgramGroupService(menu::MenuFolders folders) : folders_(std::move(folders)) {}

  bool Connect(const std::string& topic) override;
  bool MakeReady() override { return true; }
  std::optional<std::string> Request(const std::string& topic, const std::string& item) override;
  bool Execute(const std::string& topic, const std::string& data) override;

  // An execute's data carried out, or why it was refused or could not be recorded (for a tool that says why).
  Result<std::monostate, std::string> Carry(std::string_view data);

 private:
  menu::MenuStore Store() const;

  std::optional<menu::MenuFolders> folders_;
  std::string current_;
};

// The reply to a request of a group, as above.
std::string GroupReply(const menu::ProgramGroup& group);

}  // namespace kuc::dde
