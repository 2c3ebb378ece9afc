/*
 * Splits the group service's reply into lines and approves deletion only on a full match, so an
 * empty reply or one unknown item refuses it.
 */
#include "uninstaller/group_check.h"

namespace kuc::uninstaller {

std::vector<std::string> ReplyLines(std::string_view reply) {
  std::vector<std::string> lines;
  while (!reply.empty()) {
    const std::size_t end = reply.find('\n');
    std::string_view line = reply.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // Without the npos case, npos + 1 would wrap to 0 and the loop would never end.
    reply = end == std::string_view::npos ? std::string_view() : reply.substr(end + 1);
  }
  return lines;
}

bool MayDeleteGroup(const std::vector<std::string>& lines, std::string_view groupName) {
  if (lines.empty()) return false;
  if (lines.size() == 1) return lines.front().find(groupName) != std::string::npos;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t quoteComma = lines[i].find("\",");
    if (quoteComma == std::string::npos) return false;
    // Both quotes stay in the cut: "Register","C:\... gives "Register", which the list holds,
    // while "Reg" is not found.
    const std::string_view quotedName = std::string_view(lines[i]).substr(0, quoteComma + 1);
    if (kInstallerItemNames.find(quotedName) == std::string_view::npos) return false;
  }
  return true;
}

}  // namespace kuc::uninstaller
