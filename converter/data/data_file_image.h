// A whole conversion data file in memory: written by the data tools and by tests, read back by the dump
// tool. The converter itself only reads (data_file_reader.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "converter/data/data_file.h"
#include "platform/base/result.h"
#include "platform/files/byte_source.h"

namespace kuc::data {

// The file's bytes; an error names the first category or unit that does not fit the layout (more than 255
// categories or units, a text longer than its field).
Result<std::vector<std::byte>, std::string> EncodeDataFile(const DataFileImage& image);

// Every record of a file, strictly: a header error, or any record the file holds only in part, is an error.
Result<DataFileImage, DataFileError> DecodeDataFile(const files::ByteSource& file);

}  // namespace kuc::data
