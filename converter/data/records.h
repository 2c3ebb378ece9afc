// Decoding of the data file's header and unit records, shared by the converter's reads and the dump.
#pragma once

#include "base/result.h"
#include "data/data_file.h"
#include "data/record_fields.h"
#include "files/byte_source.h"

namespace kuc::data {

struct Header {
  std::uint16_t version = 0;
  double updated = 0;
  unsigned categoryCount = 0;
};

// The header check that begins every read: BadMagic when the first 13 bytes are not the magic (also when
// the file is too short to hold it and the version), LaterVersion above "1a", Truncated when the file ends
// inside the header.
Result<Header, DataFileError> CheckHeader(const files::ByteSource& file);

// A unit record of kUnitRecordSize bytes.
UnitRecord DecodeUnit(fields::Bytes record);

}  // namespace kuc::data
