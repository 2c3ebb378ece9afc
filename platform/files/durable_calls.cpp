#include "platform/files/durable_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace kuc::files {
namespace {

DurableCalls& SystemCalls() {
  static DurableCalls system;
  return system;
}

DurableCalls* current = nullptr;

}  // namespace

int DurableCalls::SyncFile(int fd) { return ::fsync(fd) == 0 ? 0 : errno; }

int DurableCalls::Rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int DurableCalls::SyncFolder(const std::string& folder) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return errno;
  // The error is taken before close, which may overwrite errno.
  const int error = ::fsync(dir) == 0 ? 0 : errno;
  ::close(dir);
  return error;
}

DurableCalls& CurrentDurableCalls() { return current ? *current : SystemCalls(); }

ScopedDurableCalls::ScopedDurableCalls(DurableCalls& calls) : previous_(current) { current = &calls; }

ScopedDurableCalls::~ScopedDurableCalls() { current = previous_; }

}  // namespace kuc::files
