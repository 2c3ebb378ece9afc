// The data file's bytes read once, for read operations that belong to one moment: a kuc command (the
// category list, the category's units and the conversion) or the converter's start-up (the category
// list and the first category's units). Every later operation opens the file afresh, so a file that an
// update replaces is still seen by the next one.
//
// Only the bytes a reader can reach are kept: 255 categories of 255 units each end before byte 7,308,879,
// so a larger file (or a file of any size) costs no more memory than that.
#pragma once

#include <cstddef>
#include <memory>

#include "converter/data/data_file.h"
#include "platform/files/byte_source.h"

namespace kuc::data {

// 24-byte header, then 255 x (101 + 255 x 112) bytes of records.
inline constexpr std::size_t kLargestDataFile = kHeaderSize + 255 * (kCategoryRecordSize + 255 * kUnitRecordSize);

class DataFileSnapshot {
 public:
  // The file's first bytes, up to kLargestDataFile, in one read.
  static DataFileSnapshot Of(const files::ByteSource& file);

  // A source over the bytes read; valid while this snapshot lives (and where it moves).
  files::MemorySource Source() const { return files::MemorySource(bytes_.get(), size_); }

 private:
  // Not set to zeros first: the read fills what is kept.
  std::unique_ptr<std::byte[]> bytes_;
  std::size_t size_ = 0;
};

}  // namespace kuc::data
