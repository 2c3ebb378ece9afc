/*
 * Builds the paths of the user's and the program folder's data files and chooses between them. The
 * choice is made again from the file system at each call, so it can change once a user copy
 * appears. A writer asks DataFileToWrite first, then passes that path to MakeFolderForUserCopy
 * before it writes.
 */
#include "converter/data/data_file_place.h"

#include <filesystem>
#include <system_error>

#include "platform/files/user_data_home.h"

namespace kuc::data {
namespace {

std::string InFolder(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // Both "/a" and "/a/" give "/a/name".
  if (path.empty() || !path.ends_with('/')) path += '/';
  return path.append(name);
}

// Anything at the name: a file, a folder, a link (one that leads nowhere too).
bool NameExists(const std::string& path) {
  std::error_code error;
  // symlink_status looks at the link itself; status would follow it and report a link to nothing
  // as not found.
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool FolderExists(const std::string& path) {
  std::error_code error;
  // This test does follow links, so a link to a folder counts as one.
  return std::filesystem::is_directory(path, error);
}

// Every missing level of the folder, each new one only for the user.
void MakeUserFolder(const std::string& folder) {
  std::error_code error;
  const std::filesystem::path path(folder);
  std::filesystem::path made;
  for (const std::filesystem::path& part : path) {
    made /= part;
    if (FolderExists(made.string())) continue;
    // Without this level the deeper ones cannot be made either. The failure is not reported here.
    if (!std::filesystem::create_directory(made, error)) return;
    std::filesystem::permissions(made, std::filesystem::perms::owner_all, error);
  }
}

}  // namespace

std::string UserDataFolder() { return InFolder(files::UserDataHome(), kUserFolderName); }

std::string UserDataFile() { return InFolder(UserDataFolder(), kDataFileName); }

std::string UserSkinsFolder() { return InFolder(UserDataFolder(), kUserSkinsFolderName); }

bool HasUserDataFile() { return NameExists(UserDataFile()); }

std::string DataFileInUse(std::string_view programFolder) {
  return HasUserDataFile() ? UserDataFile() : InFolder(programFolder, kDataFileName);
}

std::string DataFileToWrite(std::string_view programFolder) {
  if (HasUserDataFile()) return UserDataFile();
  if (files::FolderWritable(programFolder.empty() ? std::string(".") : std::string(programFolder))) {
    return InFolder(programFolder, kDataFileName);
  }
  return UserDataFile();
}

void MakeFolderForUserCopy(std::string_view fileToWrite) {
  // The paths are compared as text, so pass the string that DataFileToWrite returned.
  if (fileToWrite == UserDataFile()) MakeUserFolder(UserDataFolder());
}

std::optional<std::string> UserSkinsFolderToOpen(std::string_view programFolder) {
  const std::string skins = UserSkinsFolder();
  if (FolderExists(skins)) return skins;
  if (files::FolderWritable(programFolder.empty() ? std::string(".") : std::string(programFolder))) {
    return std::nullopt;
  }
  MakeUserFolder(skins);
  // Looks again, since MakeUserFolder does not say whether it succeeded.
  return FolderExists(skins) ? std::optional<std::string>(skins) : std::nullopt;
}

}  // namespace kuc::data
