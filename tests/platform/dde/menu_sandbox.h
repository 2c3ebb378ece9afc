// A machine of the test's own for the program-group service: a prefix (KUC_PREFIX) with the product's
// folder on drive C:, and XDG data and configuration folders, all under one temporary folder that is
// removed at the end; the variables come back as they were.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "tests/platform/temporary_prefix.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace kuc::test {

class MenuSandbox {
 public:
  MenuSandbox() {
    Set("XDG_DATA_HOME", root_ + "/data");
    Set("XDG_CONFIG_HOME", root_ + "/config");
  }
  MenuSandbox(const MenuSandbox&) = delete;
  MenuSandbox& operator=(const MenuSandbox&) = delete;
  ~MenuSandbox() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

  const std::string& Root() const { return root_; }
  std::string Data() const { return root_ + "/data"; }
  std::string Config() const { return root_ + "/config"; }
  std::string DriveC() const { return prefix_.Path() + "/drive_c"; }

  // A file under drive C: ("Program Files/Kavrin_UC/Kavrin_UC.exe"), made with its folders.
  void MakeFile(const std::string& belowDriveC, const std::string& bytes = {},
                std::filesystem::perms mode = std::filesystem::perms::owner_all) const {
    const std::filesystem::path file = std::filesystem::path(DriveC()) / belowDriveC;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    std::filesystem::permissions(file, mode);
  }

  // Every file below the XDG folders, by path relative to the root, with its contents.
  std::map<std::string, std::string> MenuFiles() const {
    std::map<std::string, std::string> files;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(root_, error), end; !error && it != end;
         it.increment(error)) {
      if (it->is_regular_file()) files[std::filesystem::relative(it->path(), root_).string()] = ReadText(it->path());
    }
    return files;
  }

  void Set(const std::string& name, const std::string& value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    ::setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  TemporaryPrefix prefix_;
  TemporaryFolder folder_{"kuc-menu"};
  std::string root_ = folder_.String();
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace kuc::test
