// One version of a hive file as read (hive_file.h), and what tells one version of the file from another.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>

#include "platform/files/unique_fd.h"
#include "platform/registry/reg_file_reader.h"

namespace kuc::registry {

// What tells one version of a hive file from another. Our writers always make a new file (a new inode);
// a file rewritten in place by hand is told by its size and times, which the system keeps to the clock
// tick, so only a same-sized rewrite within one tick of a read could pass for the version read.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long modifiedSeconds = 0;
  long modifiedNanoseconds = 0;
  long changedSeconds = 0;
  long changedNanoseconds = 0;

  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file that a stat describes.
inline FileIdentity IdentityOf(const struct stat& info) {
  return {info.st_dev,          info.st_ino,         info.st_size,        info.st_mtim.tv_sec,
          info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
}

// One version of a hive as read. While a snapshot lives it keeps its file open, so that the file's inode
// number cannot pass to a newer hive and make the newer one look like the version read.
struct HiveSnapshot {
  RegFileText text;
  bool exists = false;  // false: no hive file yet, an empty hive
  FileIdentity identity;
  mode_t mode = 0600;
  files::UniqueFd pin;
  mutable std::atomic<bool> mendTried{false};  // lines left out: mended once per version read
};

}  // namespace kuc::registry
