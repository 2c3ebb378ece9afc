/*
 * Works out the user's base folders from the environment and the home folder, and tests whether a
 * folder can be written to.
 */
#include "platform/files/user_data_home.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace kuc::files {

std::string UserBaseFolder(const char* variable, std::string_view belowHome) {
  if (const char* value = std::getenv(variable); value && value[0] == '/') {
    // Trailing slashes go, but a lone "/" stays.
    std::string folder = value;
    while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    return folder;
  }
  std::string home;
  if (const char* value = std::getenv("HOME"); value && *value) {
    home = value;
  } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir) {
    home = user->pw_dir;
  }
  while (home.size() > 1 && home.ends_with('/')) home.pop_back();
  // A home of "/" is dropped, giving "/.local/share" and not "//.local/share".
  return (home == "/" ? std::string() : home) + "/" + std::string(belowHome);
}

std::string UserDataHome() { return UserBaseFolder("XDG_DATA_HOME", ".local/share"); }

bool FolderWritable(const std::string& linuxFolder) {
  struct stat info {};
  if (::stat(linuxFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
  // Making or replacing an entry needs search permission on the folder as well as write
  // permission.
  return ::access(linuxFolder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace kuc::files
