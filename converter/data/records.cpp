/*
 * Reads the header and unit records from fixed byte positions. CheckHeader judges the bytes before
 * handing out values, whereas DecodeUnit and ViewUnit pass on whatever numbers the record holds,
 * so factors and offsets need IsUsable before any arithmetic.
 */
#include "converter/data/records.h"

#include <array>
#include <cmath>

namespace kuc::data {

Result<Header, DataFileError> CheckHeader(const files::ByteSource& file) {
  std::array<std::byte, kHeaderSize> bytes{};
  const std::size_t got = file.ReadAt(0, bytes);
  // The version's two bytes are required here too, as they are judged before the full length: a
  // cut-off file of a later version gives LaterVersion, not Truncated.
  if (got < kMagic.size() + 2 ||
      std::string_view(reinterpret_cast<const char*>(bytes.data()), kMagic.size()) != kMagic) {
    return Fail(MakeError(ReadError::BadMagic));
  }
  Header header;
  // High byte first, so versions compare like their text: "1a" is 0x3161 and "1b", 0x3162, ranks
  // above it.
  header.version = static_cast<std::uint16_t>((fields::Byte(bytes, 13) << 8) | fields::Byte(bytes, 14));
  if (header.version > kVersion) return Fail(MakeError(ReadError::LaterVersion));
  if (got < kHeaderSize) return Fail(MakeError(ReadError::Truncated));
  header.updated = fields::Double(bytes, kUpdatedOffset);
  header.categoryCount = fields::Byte(bytes, kCategoryCountOffset);
  return header;
}

UnitRecord DecodeUnit(fields::Bytes record) {
  return UnitRecord{fields::LengthPrefixed(record, 0, kUnitNameWidth),
                    fields::LengthPrefixed(record, kUnitNameWidth, kPatternWidth),
                    fields::Double(record, kFactorOffset),
                    fields::Int16(record, kSubUnitFactorOffset),
                    fields::Float(record, kOffsetOffset),
                    fields::Int32(record, kMinValueOffset),
                    fields::Int32(record, kMaxValueOffset)};
}

// The texts live only as long as the record's bytes, so copy them before the buffer is reused.
UnitView ViewUnit(fields::Bytes record) {
  return UnitView{fields::LengthPrefixedView(record, 0, kUnitNameWidth),
                  fields::LengthPrefixedView(record, kUnitNameWidth, kPatternWidth),
                  fields::Double(record, kFactorOffset), fields::Int16(record, kSubUnitFactorOffset),
                  fields::Float(record, kOffsetOffset)};
}

bool IsUsable(double factor, float offset) { return std::isfinite(factor) && factor != 0 && std::isfinite(offset); }

}  // namespace kuc::data
