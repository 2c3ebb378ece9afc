#include "converter/update/rollback_check.h"

#include <optional>

#include "converter/data/convertible_data.h"
#include "converter/data/data_file_date.h"
#include "converter/data/data_file_image.h"
#include "platform/files/byte_source.h"
#include "platform/files/read_only_file.h"

namespace kuc::update {
namespace {

// The Updated value of a whole, usable data file; nothing for any other.
std::optional<double> UsableDataDate(const files::ByteSource& source) {
  const Result<data::DataFileImage, data::DataFileError> image = data::DecodeDataFile(source);
  if (!image || !data::CheckConvertible(*image)) return std::nullopt;
  return image->updated;
}

}  // namespace

bool OlderThanDataFileInUse(std::span<const std::byte> payload, const std::string& dataFilePath) {
  const Result<files::ReadOnlyFile, std::string> current = files::ReadOnlyFile::Open(dataFilePath);
  if (!current) return false;
  const std::optional<double> inUse = UsableDataDate(*current);
  // The payload has passed the usable-data check already: its Updated value alone is its date.
  const std::optional<double> offered = data::UpdatedValueOf(files::MemorySource(payload));
  return inUse && offered && *offered < *inUse;
}

}  // namespace kuc::update
