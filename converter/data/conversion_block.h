// What a conversion reads from the data file, before it is decoded: the source unit's factor and offset
// and the category's unit records as they stand in the file. ReadConversionSet decodes it into records;
// the engine converts from it directly, without copying every name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "converter/data/data_file.h"
#include "platform/base/result.h"
#include "platform/files/byte_source.h"

namespace kuc::data {

struct ConversionBlock {
  double sourceFactor = 1;
  float sourceOffset = 0;
  std::vector<std::byte> units;  // whole unit records, kUnitRecordSize bytes each, all of them usable
};

// As ReadConversionSet (data_file_reader.h), with the same errors.
Result<ConversionBlock, DataFileError> ReadConversionBlock(const files::ByteSource& file, std::uint32_t sourcePosition,
                                                           const std::string& categoryName);
Result<ConversionBlock, DataFileError> ReadConversionBlock(const std::string& path, std::uint32_t sourcePosition,
                                                           const std::string& categoryName);

}  // namespace kuc::data
