// Decoding of the data file's header and unit records, shared by the converter's reads and the dump.
#pragma once

#include "converter/data/data_file.h"
#include "platform/base/byte_fields.h"
#include "platform/base/result.h"
#include "platform/files/byte_source.h"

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

// The same record without copies: its texts point into the record's bytes.
struct UnitView {
  std::string_view name;
  std::string_view pattern;
  double factor = 1;
  std::int16_t subUnitFactor = 0;
  float offset = 0;
};
UnitView ViewUnit(fields::Bytes record);

// Whether a factor and offset can be converted with: a factor of 0, or a factor or offset that is not a
// finite number, would divide by zero or spread a non-number through the results.
bool IsUsable(double factor, float offset);

}  // namespace kuc::data
