// A stand-in for the calls that make a replaced file durable (files/durable_calls.h): each call is noted,
// with the file's name and size as they are at that moment, and then made as the system makes it (or
// made to fail with a given errno). What a writer did can then be checked without pulling the power:
// that each file it renamed into place was flushed, whole, before the rename, and its folder after.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/durable_calls.h"

namespace kuc::test {

class DurableCallsRecorder final : public files::DurableCalls {
 public:
  enum class Kind { SyncFile, Rename, SyncFolder };
  struct Call {
    Kind kind;
    std::string path;        // the file flushed (as it was named then), renamed, or the folder flushed
    std::string to;          // a rename's new name
    std::int64_t size = -1;  // the file's size when flushed or renamed
    dev_t device = 0;        // and the file itself, whatever the name it was reached by
    ino_t inode = 0;
  };

  DurableCallsRecorder() : standIn_(*this) {}

  int SyncFile(int fd) override {
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    calls.push_back({Kind::SyncFile, PathOf(fd), {}, known ? info.st_size : -1, info.st_dev, info.st_ino});
    return syncFailure != 0 ? syncFailure : files::DurableCalls::SyncFile(fd);
  }
  int Rename(const std::string& from, const std::string& to) override {
    struct stat info {};
    const bool known = ::stat(from.c_str(), &info) == 0;
    calls.push_back({Kind::Rename, from, to, known ? info.st_size : -1, info.st_dev, info.st_ino});
    return files::DurableCalls::Rename(from, to);
  }
  int SyncFolder(const std::string& folder) override {
    calls.push_back({Kind::SyncFolder, folder, {}, -1, 0, 0});
    return files::DurableCalls::SyncFolder(folder);
  }

  // The renames into place of files that were not flushed as they are renamed: each rename must follow a
  // flush of the file it renames, at the size it is renamed with, and be followed by a flush of its
  // folder. Each rename that does not is given as its target's name; none, when the writer is durable.
  std::vector<std::string> UndurableRenames() const {
    std::vector<std::string> undurable;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      const Call& rename = calls[i];
      if (rename.kind != Kind::Rename) continue;
      bool flushed = false;
      for (std::size_t j = i; j-- > 0;) {
        if (calls[j].kind == Kind::SyncFile && calls[j].device == rename.device && calls[j].inode == rename.inode) {
          flushed = calls[j].size == rename.size;
          break;
        }
      }
      const std::string folder = rename.to.substr(0, rename.to.find_last_of('/'));
      bool folderFlushed = false;
      for (std::size_t j = i + 1; j < calls.size() && !folderFlushed; ++j) {
        folderFlushed = calls[j].kind == Kind::SyncFolder && calls[j].path == folder;
      }
      if (!flushed || !folderFlushed) undurable.push_back(rename.to);
    }
    return undurable;
  }

  std::size_t Count(Kind kind) const {
    std::size_t n = 0;
    for (const Call& call : calls) n += call.kind == kind ? 1 : 0;
    return n;
  }

  std::vector<Call> calls;
  int syncFailure = 0;  // an errno every flush of a file fails with, or 0

 private:
  static std::string PathOf(int fd) {
    std::array<char, 4096> path{};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), path.data(), path.size() - 1);
    return length > 0 ? std::string(path.data(), static_cast<std::size_t>(length)) : std::string();
  }

  files::ScopedDurableCalls standIn_;
};

}  // namespace kuc::test
