// A tmpfs mounted on a folder while the object lives, where the test may mount one (as root, where the
// machine allows it): a file system of the test's own, small enough to fill or to remount read-only.
//
//   const TmpfsMount mounted(folder, "64k");
//   if (!mounted.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << mounted.Problem();
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/process.h"

namespace kuc::test {

class TmpfsMount {
 public:
  // The folder is made when it is missing; size is mount's ("64k", "1m").
  TmpfsMount(const std::filesystem::path& folder, const std::string& size) : folder_(folder.string()) {
    std::filesystem::create_directories(folder);
    const ProcessResult mounted = RunProcess("/bin/mount", {"-t", "tmpfs", "-o", "size=" + size, "kuc-test", folder_});
    mounted_ = mounted.status == 0;
    problem_ = mounted.err;
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;
  ~TmpfsMount() {
    if (mounted_) RunProcess("/bin/umount", {folder_});
  }

  bool Mounted() const { return mounted_; }
  // What mount said when it could not mount.
  const std::string& Problem() const { return problem_; }

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string problem_;
};

}  // namespace kuc::test
