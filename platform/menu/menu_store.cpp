/*
 * Keeps program groups as files in three menu folders. Reading goes from a group's directory
 * entry, without which the group does not exist, to the item entries that share its stem. Writing
 * plans every text, makes the folders, replaces the files and only then deletes what is no longer
 * wanted. Both directions work the file names out from the group and item names, so an entry whose
 * stored name does not lead back to its own file name is passed over in reading.
 */
#include "platform/menu/menu_store.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "platform/files/case_fold.h"
#include "platform/files/replacement_file.h"
#include "platform/files/user_data_home.h"
#include "platform/menu/menu_entries.h"
#include "platform/menu/menu_names.h"

namespace kuc::menu {
namespace {

namespace fs = std::filesystem;

// A menu file's text. Only a plain file counts: a folder or a pipe under a menu file's name is not one
// (reading a folder fails, and a pipe would keep the caller waiting).
std::optional<std::string> ReadText(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// A missing folder gives an empty list, and an error part-way ends the list with the names found
// so far. The listing is finished before it is returned, so callers can delete files while they go
// through it.
std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ItemFilesOf(const MenuFolders& folders, const std::string& stem) {
  std::vector<std::string> files;
  for (std::string& name : FileNamesIn(folders.applications)) {
    if (IsItemFileOf(name, stem)) files.push_back(std::move(name));
  }
  return files;
}

struct PlannedFile {
  std::string path;
  std::string text;
};

// Every file of the written groups, entries first, then each group's folder entry, then its menu.
Result<std::vector<PlannedFile>, std::string> Plan(const MenuFolders& folders,
                                                   const std::vector<ProgramGroup>& written) {
  std::vector<PlannedFile> entries;
  std::vector<PlannedFile> groups;
  for (const ProgramGroup& group : written) {
    const std::string stem = GroupStem(group.name);
    std::vector<std::string> itemFiles;
    for (const ProgramItem& item : group.items) {
      Result<std::string, std::string> text = DesktopEntryText(item);
      if (!text) return Fail("item \"" + item.name + "\": " + text.error());
      itemFiles.push_back(ItemFileName(stem, item.name));
      entries.push_back({folders.applications + "/" + itemFiles.back(), std::move(*text)});
    }
    // The menu text then depends on which items there are, not on the order the caller gave them
    // in.
    std::sort(itemFiles.begin(), itemFiles.end());
    groups.push_back({folders.directories + "/" + DirectoryFileName(stem), DirectoryEntryText(group.name)});
    groups.push_back({folders.mergedMenus + "/" + MenuFileName(stem), MergedMenuText(stem, itemFiles)});
  }
  // Two groups with one item each give six files in this order: both entries, then the first
  // group's folder entry and menu, then the second's.
  entries.insert(entries.end(), std::make_move_iterator(groups.begin()), std::make_move_iterator(groups.end()));
  return entries;
}

std::string Described(const std::string& what, int error) { return what + ": " + std::strerror(error); }

// A file that is already gone counts as removed, so a removal that stopped half-way can be run
// again.
int RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : errno; }

// Folders that already exist are no error. The first one that fails ends the work and gives its
// error code; 0 means that all three are there.
int MakeFolders(const MenuFolders& folders) {
  for (const std::string* folder : {&folders.applications, &folders.directories, &folders.mergedMenus}) {
    std::error_code error;
    fs::create_directories(*folder, error);
    if (error) return error.value();
  }
  return 0;
}

}  // namespace

MenuFolders MenuFolders::FromEnvironment() {
  const std::string data = files::UserDataHome();
  const std::string config = files::UserBaseFolder("XDG_CONFIG_HOME", ".config");
  return {data + "/applications", data + "/desktop-directories", config + "/menus/applications-merged"};
}

std::vector<std::string> MenuStore::GroupNames() const {
  std::vector<std::string> names;
  const std::string vendor = VendorPrefix();
  for (const std::string& file : FileNamesIn(folders_.directories)) {
    if (!file.starts_with(vendor) || !file.ends_with(".directory")) continue;
    const std::optional<std::string> text = ReadText(folders_.directories + "/" + file);
    if (!text) continue;
    std::optional<std::string> name = ReadDirectoryEntry(*text);
    // The stored name must lead back to this very file, so that ReadGroup, which starts from the
    // name, opens the same one. A copy under another file name is skipped.
    if (name && DirectoryFileName(GroupStem(*name)) == file) names.push_back(std::move(*name));
  }
  std::sort(names.begin(), names.end(), files::LessIgnoringCase);
  return names;
}

std::optional<ProgramGroup> MenuStore::ReadGroup(std::string_view name) const {
  const std::string stem = GroupStem(name);
  const std::optional<std::string> text = ReadText(folders_.directories + "/" + DirectoryFileName(stem));
  if (!text) return std::nullopt;
  std::optional<std::string> stored = ReadDirectoryEntry(*text);
  if (!stored || !files::EqualsIgnoringCase(*stored, name)) return std::nullopt;
  // The group keeps the spelling stored in the file, so asking for "writer" can return "Writer".
  ProgramGroup group{std::move(*stored), {}};
  for (const std::string& file : ItemFilesOf(folders_, stem)) {
    const std::optional<std::string> entry = ReadText(folders_.applications + "/" + file);
    if (!entry) continue;
    std::optional<ProgramItem> item = ReadDesktopEntry(*entry);
    if (item && ItemFileName(stem, item->name) == file) group.items.push_back(std::move(*item));
  }
  std::sort(group.items.begin(), group.items.end(),
            [](const ProgramItem& a, const ProgramItem& b) { return files::LessIgnoringCase(a.name, b.name); });
  return group;
}

Result<std::monostate, std::string> MenuStore::Commit(const std::vector<ProgramGroup>& written,
                                                      const std::vector<std::string>& removed) const {
  Result<std::vector<PlannedFile>, std::string> planned = Plan(folders_, written);
  if (!planned) return Fail(planned.error());
  // The folders come after the plan, so an item that cannot be made leaves not even an empty
  // folder behind.
  if (const int error = MakeFolders(folders_)) return Fail(Described("the menu folders could not be made", error));

  // When a later write fails, files that are new are taken away again and replaced ones get their old
  // text back, so the menu stays as it was.
  std::vector<std::string> created;
  std::vector<PlannedFile> replaced;
  for (const PlannedFile& file : *planned) {
    const bool existed = fs::exists(fs::symlink_status(file.path));
    std::optional<std::string> old = existed ? ReadText(file.path) : std::nullopt;
    if (const int error = files::ReplaceFileContents(file.path, file.text)) {
      // The failing file is in neither list, since a file is recorded only after its replacement
      // has succeeded.
      for (const std::string& path : created) RemoveFile(path);
      for (const PlannedFile& earlier : replaced) files::ReplaceFileContents(earlier.path, earlier.text);
      return Fail(Described("\"" + file.path + "\" could not be written", error));
    }
    if (!existed) created.push_back(file.path);
    if (old) replaced.push_back({file.path, std::move(*old)});
  }

  // Deleting waits until every write has succeeded, because the lists above undo only writes. A
  // failure from here on returns with the new files in place.
  for (const ProgramGroup& group : written) {
    const std::string stem = GroupStem(group.name);
    std::set<std::string> kept;
    for (const ProgramItem& item : group.items) kept.insert(ItemFileName(stem, item.name));
    for (const std::string& file : ItemFilesOf(folders_, stem)) {
      // An item renamed from "Help" to "Manual" loses its old file here, while one renamed from
      // "help" to "Help" keeps it, as the file name ignores case.
      if (kept.count(file)) continue;
      if (const int error = RemoveFile(folders_.applications + "/" + file)) {
        return Fail(Described("\"" + file + "\" could not be removed", error));
      }
    }
  }
  for (const std::string& name : removed) {
    const std::string stem = GroupStem(name);
    std::vector<std::string> paths = {folders_.mergedMenus + "/" + MenuFileName(stem)};
    for (const std::string& file : ItemFilesOf(folders_, stem)) paths.push_back(folders_.applications + "/" + file);
    // GroupNames and ReadGroup find a group by this file, so it goes last: if an earlier removal
    // fails, the group is still listed and can be removed again.
    paths.push_back(folders_.directories + "/" + DirectoryFileName(stem));
    for (const std::string& path : paths) {
      if (const int error = RemoveFile(path)) return Fail(Described("\"" + path + "\" could not be removed", error));
    }
  }
  return std::monostate{};
}

}  // namespace kuc::menu
