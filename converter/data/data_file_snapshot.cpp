#include "converter/data/data_file_snapshot.h"

#include <algorithm>

namespace kuc::data {

DataFileSnapshot DataFileSnapshot::Of(const files::ByteSource& file) {
  DataFileSnapshot snapshot;
  const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kLargestDataFile));
  snapshot.bytes_ = std::make_unique_for_overwrite<std::byte[]>(size);
  // A file that shrank since it was opened gives fewer bytes: the readers see it end there.
  snapshot.size_ = file.ReadAt(0, std::span(snapshot.bytes_.get(), size));
  return snapshot;
}

}  // namespace kuc::data
