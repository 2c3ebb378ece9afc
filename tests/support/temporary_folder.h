// A folder of the test's own: made under the system's temporary folder (or a given one) with a name that
// no other test can have, even one running at the same time (mkdtemp), and removed with everything in it
// when the object goes.
//
//   const TemporaryFolder folder("kuc-rates");
//   WriteText(folder / "datafile.kcd", ...);
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kuc::test {

class TemporaryFolder {
 public:
  // The folder's name starts with `stem`; a failure to make it throws, which fails the test.
  explicit TemporaryFolder(std::string_view stem = "kuc-test",
                           const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string pattern = (parent / (std::string(stem) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    }
    path_ = pattern;
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& Path() const { return path_; }
  std::string String() const { return path_.string(); }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace kuc::test
