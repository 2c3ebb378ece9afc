/*
 * Creates the prefix's folders and drive links step by step, treating whatever already exists as
 * done, so that calling it again is harmless. The first step that fails supplies the error text.
 */
#include "platform/files/prefix.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/files/paths.h"

namespace kuc::files {
namespace {

std::string Failure(const std::string& what, int error) {
  return "Cannot create " + what + ": " + std::strerror(error) + ".";
}

// mkdir that counts an existing folder as made.
bool MakeFolder(const std::string& path, mode_t mode, std::string& problem) {
  if (::mkdir(path.c_str(), mode) == 0 || errno == EEXIST) return true;
  problem = Failure(path, errno);
  return false;
}

bool MakeLink(const std::string& target, const std::string& link, std::string& problem) {
  if (::symlink(target.c_str(), link.c_str()) == 0 || errno == EEXIST) return true;
  problem = Failure(link, errno);
  return false;
}

}  // namespace

Result<std::string, std::string> EnsurePrefixFolder() {
  const std::string prefix = PrefixFolder();
  std::error_code error;
  const std::filesystem::path parent = std::filesystem::path(prefix).parent_path();
  // The error is not looked at here: if the parent is still missing, the mkdir of the prefix fails
  // and reports it.
  if (!parent.empty()) std::filesystem::create_directories(parent, error);
  std::string problem;
  // The order matters, as the prefix must exist before its subfolders and dosdevices before its
  // links; && stops at the first failure, so problem describes that one.
  const bool made = MakeFolder(prefix, 0700, problem) && MakeFolder(prefix + "/drive_c", 0777, problem) &&
                    MakeFolder(prefix + "/dosdevices", 0777, problem) &&
                    MakeLink("../drive_c", prefix + "/dosdevices/c:", problem) &&
                    MakeLink("/", prefix + "/dosdevices/z:", problem);
  if (!made) return Fail(problem);
  return prefix;
}

}  // namespace kuc::files
