/*
 * Carries out command blocks against the desktop menu and answers requests about its groups. An
 * execute goes through Carry, which parses the block, plays each command on an in-memory
 * PendingGroups and hands the outcome to the store in one Commit. The service's current_ is copied
 * into the pending state and copied back only after the commit succeeds, so a refused block leaves
 * it as it was. Requests bypass all this and read the store directly.
 */
#include "platform/dde/program_groups.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/dde/command_block.h"
#include "platform/files/case_fold.h"

namespace kuc::dde {
namespace {

// A block's effect, worked out in memory against the groups on disk before anything is written.
class PendingGroups {
 public:
  // Keeps a reference to the store, which must outlive this object, but its own copy of the
  // current group's name.
  PendingGroups(const menu::MenuStore& store, std::string current) : store_(store), current_(std::move(current)) {}

  Result<std::monostate, std::string> Apply(const ProgramCommand& command) {
    return std::visit([this](const auto& c) { return Do(c); }, command);
  }

  const std::string& Current() const { return current_; }

  // Groups that were only looked up, as by ShowGroup, are left out, and so are deleted ones, whose
  // entry is empty.
  std::vector<menu::ProgramGroup> Written() const {
    std::vector<menu::ProgramGroup> written;
    for (const auto& [key, group] : groups_) {
      if (group && changed_.count(key)) written.push_back(*group);
    }
    return written;
  }
  // Groups deleted and not made again later in the block.
  std::vector<std::string> Removed() const {
    std::vector<std::string> removed;
    for (const std::string& name : removed_) {
      // at() finds the key because the delete that filled removed_ looked the group up first, and
      // entries are not erased from groups_.
      if (!groups_.at(files::FoldCase(name))) removed.push_back(name);
    }
    return removed;
  }

 private:
  // Reads a group from the store at its first mention and keeps the answer, even "not there", so
  // later commands see the block's own changes instead of the disk. The reference stays good while
  // other groups are added, since a std::map does not move its elements.
  std::optional<menu::ProgramGroup>& Lookup(const std::string& name) {
    const std::string key = files::FoldCase(name);
    auto found = groups_.find(key);
    if (found == groups_.end()) found = groups_.emplace(key, store_.ReadGroup(name)).first;
    return found->second;
  }

  Result<std::monostate, std::string> Do(const CreateGroupCommand& command) {
    std::optional<menu::ProgramGroup>& group = Lookup(command.group);
    // An existing group keeps its items and its own spelling of the name, which current_ then
    // takes. It still counts as changed and is written again.
    if (!group) group = menu::ProgramGroup{command.group, {}};
    changed_.insert(files::FoldCase(command.group));
    current_ = group->name;
    return std::monostate{};
  }

  Result<std::monostate, std::string> Do(const ShowGroupCommand& command) {
    const std::optional<menu::ProgramGroup>& group = Lookup(command.group);
    if (!group) return Fail("there is no group \"" + command.group + "\"");
    current_ = group->name;
    return std::monostate{};
  }

  Result<std::monostate, std::string> Do(const AddItemCommand& command) {
    if (current_.empty()) return Fail("\"" + command.name + "\" has no current group to go into");
    std::optional<menu::ProgramGroup>& group = Lookup(current_);
    // The current group may come from an earlier execute, and the group can have gone from the
    // menu since then.
    if (!group) return Fail("there is no group \"" + current_ + "\"");
    menu::ProgramItem item{command.name, command.commandLine, command.workingFolder};
    // A match is overwritten where it stands, so adding "register" to Writer, Register, Help gives
    // Writer, register, Help.
    const auto same = std::find_if(group->items.begin(), group->items.end(), [&](const menu::ProgramItem& other) {
      return files::EqualsIgnoringCase(other.name, item.name);
    });
    if (same != group->items.end()) {
      *same = std::move(item);
    } else {
      group->items.push_back(std::move(item));
    }
    changed_.insert(files::FoldCase(current_));
    return std::monostate{};
  }

  Result<std::monostate, std::string> Do(const DeleteGroupCommand& command) {
    std::optional<menu::ProgramGroup>& group = Lookup(command.group);
    if (!group) return Fail("there is no group \"" + command.group + "\"");
    // The name is compared and recorded before reset(), which destroys the group that holds it.
    if (files::EqualsIgnoringCase(current_, group->name)) current_.clear();
    removed_.push_back(group->name);
    group.reset();
    // A later CreateGroup in the same block puts the key back. The group then starts with no
    // items, appears in Written() and is left out of Removed().
    changed_.erase(files::FoldCase(command.group));
    return std::monostate{};
  }

  const menu::MenuStore& store_;
  std::string current_;
  std::map<std::string, std::optional<menu::ProgramGroup>> groups_;  // by the name in capitals
  std::set<std::string> changed_;
  std::vector<std::string> removed_;
};

bool IsOurTopic(const std::string& topic) {
  return topic.empty() || files::EqualsIgnoringCase(topic, kProgramGroupService);
}

}  // namespace

std::string GroupReply(const menu::ProgramGroup& group) {
  std::string reply = "\"" + group.name + "\"," + std::to_string(group.items.size()) + "\r\n";
  for (const menu::ProgramItem& item : group.items) {
    reply += "\"" + item.name + "\",\"" + item.commandLine + "\",\"" + item.workingFolder + "\"\r\n";
  }
  return reply;
}

menu::MenuStore ProgramGroupService::Store() const {
  return menu::MenuStore(folders_ ? *folders_ : menu::MenuFolders::FromEnvironment());
}

bool ProgramGroupService::Connect(const std::string& topic) { return IsOurTopic(topic); }

std::optional<std::string> ProgramGroupService::Request(const std::string& topic, const std::string& item) {
  if (!IsOurTopic(topic) || item.empty() || !IsQuotableText(item)) return std::nullopt;
  const menu::MenuStore store = Store();
  // Tested before the group lookup, so "groups" in any letter case gives the list and is not taken
  // as a group's name.
  if (files::EqualsIgnoringCase(item, kGroupsItem)) {
    std::string reply;
    for (const std::string& name : store.GroupNames()) reply += name + "\r\n";
    return reply;
  }
  const std::optional<menu::ProgramGroup> group = store.ReadGroup(item);
  if (!group) return std::nullopt;
  return GroupReply(*group);
}

// The caller learns only whether it worked; Carry gives the reason.
bool ProgramGroupService::Execute(const std::string& topic, const std::string& data) {
  return IsOurTopic(topic) && Carry(data).has_value();
}

Result<std::monostate, std::string> ProgramGroupService::Carry(std::string_view data) {
  Result<std::vector<ProgramCommand>, std::string> commands = ParseCommandBlock(data);
  if (!commands) return Fail(commands.error());
  const menu::MenuStore store = Store();
  PendingGroups pending(store, current_);
  for (const ProgramCommand& command : *commands) {
    // The first refusal ends the block before Commit, so the commands ahead of it leave no trace
    // on disk.
    if (auto done = pending.Apply(command); !done) return Fail(done.error());
  }
  if (auto committed = store.Commit(pending.Written(), pending.Removed()); !committed) return Fail(committed.error());
  current_ = pending.Current();
  return std::monostate{};
}

}  // namespace kuc::dde
