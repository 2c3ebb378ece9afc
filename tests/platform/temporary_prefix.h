// A prefix of the test's own: a new folder under the system's temporary folder, set as KUC_PREFIX while
// the object lives, then removed with everything in it and the old KUC_PREFIX restored.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace kuc::test {

class TemporaryPrefix {
 public:
  TemporaryPrefix() : old_(Variable()), path_(folder_.String()) { ::setenv("KUC_PREFIX", path_.c_str(), 1); }
  TemporaryPrefix(const TemporaryPrefix&) = delete;
  TemporaryPrefix& operator=(const TemporaryPrefix&) = delete;
  ~TemporaryPrefix() {
    if (old_) {
      ::setenv("KUC_PREFIX", old_->c_str(), 1);
    } else {
      ::unsetenv("KUC_PREFIX");
    }
  }

  const std::string& Path() const { return path_; }
  std::string UserHive() const { return path_ + "/user.reg"; }
  std::string SystemHive() const { return path_ + "/system.reg"; }

  // Writes a file below the prefix (a hive, say), as it stands: a new file in place of any old one, as an
  // editor saves.
  void Write(const std::string& relativePath, const std::string& bytes) const {
    const std::filesystem::path file = std::filesystem::path(path_) / relativePath;
    std::filesystem::create_directories(file.parent_path());
    const std::filesystem::path temporary = file.string() + ".test-new";
    std::ofstream(temporary, std::ios::binary) << bytes;
    std::filesystem::rename(temporary, file);
  }

  std::string Read(const std::string& relativePath) const {
    return ReadText(std::filesystem::path(path_) / relativePath);
  }

 private:
  static std::optional<std::string> Variable() {
    const char* value = std::getenv("KUC_PREFIX");
    return value ? std::optional<std::string>(value) : std::nullopt;
  }

  std::optional<std::string> old_;
  TemporaryFolder folder_{"kuc-prefix"};  // removed after KUC_PREFIX is set back
  std::string path_;
};

}  // namespace kuc::test
