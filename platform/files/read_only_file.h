// ReadOnlyFile: a file opened for reading by its Windows-form path, closed when the object goes.
#pragma once

#include <string>

#include "platform/base/result.h"
#include "platform/files/byte_source.h"
#include "platform/files/file_system.h"  // FileExists, once declared here

namespace kuc::files {

class ReadOnlyFile final : public ByteSource {
 public:
  // Opens the file at a Windows-form path ("C:\Program Files\Example\notes.dat"). On failure the error
  // is the system's message, naming the file: Cannot open file "C:\...\notes.dat". Permission denied.
  static Result<ReadOnlyFile, std::string> Open(const std::string& windowsPath);
  // Opens the file at a Linux path as it stands, for the tools whose arguments are Linux paths: no drive
  // is looked up and no name is matched without regard to case. Only a failure's message names the file in
  // Windows form, as Open's does: Cannot open file "Z:\tmp\notes.dat". No such file or directory.
  static Result<ReadOnlyFile, std::string> OpenLinuxPath(const std::string& linuxPath);

  ReadOnlyFile(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile& operator=(ReadOnlyFile&& other) noexcept;
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
  ~ReadOnlyFile() override;

  std::uint64_t Size() const override { return size_; }
  std::size_t ReadAt(std::uint64_t offset, std::span<std::byte> out) const override;

 private:
  ReadOnlyFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  // The open descriptor as a file when it is a regular one; closed otherwise, the error naming name().
  template <class Name>
  static Result<ReadOnlyFile, std::string> Adopt(int fd, Name name);

  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace kuc::files
