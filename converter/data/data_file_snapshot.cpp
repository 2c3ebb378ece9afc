#include "data/data_file_snapshot.h"

#include <algorithm>

namespace kuc::data {

DataFileSnapshot DataFileSnapshot::Of(const files::ByteSource& file) {
  DataFileSnapshot snapshot;
  snapshot.bytes_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kLargestDataFile)));
  // A file that shrank since it was opened gives fewer bytes: the readers see it end there.
  snapshot.bytes_.resize(file.ReadAt(0, snapshot.bytes_));
  return snapshot;
}

}  // namespace kuc::data
