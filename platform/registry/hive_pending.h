// One hive's part of a change (HiveFile::Change), inside the hive's files only: made under the hive's lock
// by HiveFile::Prepare (hive_file.cpp), put in place by the commit (hive_commit.cpp).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/files/replacement_file.h"
#include "platform/registry/hive_file.h"
#include "platform/registry/hive_lock.h"

namespace kuc::registry {

// One hive's part of a change, from its lock to its new file written beside it.
struct HiveFile::Pending {
  const HiveFile* hive = nullptr;
  std::optional<HiveLock> lock;
  std::shared_ptr<const HiveSnapshot> current;
  std::vector<RegFileError> faults;  // lines of the current hive that are left out
  bool save = false;
  std::shared_ptr<HiveSnapshot> saved;  // the text that will be in place
  std::optional<files::ReplacementFile> file;
};

}  // namespace kuc::registry
