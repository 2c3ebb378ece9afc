// The files the windows read while the program makes them, each opened once for the whole start-up:
// the skin, which the input, output and preferences windows paint themselves from in turn, and the data
// file, whose category list, first category's units and date the input and preferences windows show.
// The data file is read whole at its first use (data_file_snapshot.h). Both are released when the
// start-up ends: every later read opens its file afresh, so a file that an update or the user replaces
// is seen by the next read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "converter/data/data_file_snapshot.h"
#include "platform/base/result.h"
#include "platform/files/read_only_file.h"

namespace kuc::windows {

class StartupFiles {
 public:
  // The skin file at a Windows-form path, opened at the first call for that path and kept open; each
  // window reads its own section's pictures from it (of the 900 KB of the default skin, the input
  // window's 70 KB before its first paint). The error is the system's message.
  Result<const files::ByteSource*, std::string> Skin(const std::string& path);

  // The data file's bytes, read at the first call for that path; the error is the system's message.
  Result<files::MemorySource, std::string> DataFile(const std::string& path);

 private:
  std::string skinPath_;
  std::optional<files::ReadOnlyFile> skin_;
  std::string dataPath_;
  std::optional<data::DataFileSnapshot> data_;
};

}  // namespace kuc::windows
