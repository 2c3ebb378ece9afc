// A file-size limit for the test's own process while the object lives, as a full disk would stop
// writes (root ignores modes, but not this limit). SIGXFSZ is ignored meanwhile, so an over-long
// write fails with EFBIG instead of ending the test; both come back as they were.
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace kuc::test {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  void (*oldHandler_)(int);
  rlimit old_{};
};

}  // namespace kuc::test
