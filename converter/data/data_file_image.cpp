/*
 * Turns a DataFileImage into the bytes of a data file and back. Encoding goes over the categories
 * twice: first to check the counts and add up the size, then to write each category record with
 * its units directly behind it. Decoding walks the same layout from the end of the header, taking
 * each unit count from the category record just read. Both give either the whole result or an
 * error, with nothing partial.
 */
#include "converter/data/data_file_image.h"

#include <cstring>

#include "converter/data/records.h"
#include "platform/base/byte_fields.h"

namespace kuc::data {
namespace {

using fields::MutableBytes;

std::string Where(const CategoryRecord& category) { return "category \"" + category.name + "\""; }
std::string Where(const CategoryRecord& category, const UnitRecord& unit) {
  return Where(category) + ", unit \"" + unit.name + "\"";
}

// Fills one unit's record and returns nothing on success, or the error text. Offsets count from
// the start of the record, so the caller passes a span that begins at this unit.
std::optional<std::string> PutUnit(MutableBytes record, const CategoryRecord& category, const UnitRecord& unit) {
  if (!fields::PutLengthPrefixed(record, 0, kUnitNameWidth, unit.name)) {
    return Where(category, unit) + ": the name is longer than 49 bytes";
  }
  if (!fields::PutLengthPrefixed(record, kUnitNameWidth, kPatternWidth, unit.pattern)) {
    return Where(category, unit) + ": the pattern is longer than 39 bytes";
  }
  // The numbers are stored as their bit patterns, so encoding rounds nothing.
  fields::PutLittleEndian(record, kFactorOffset, std::bit_cast<std::uint64_t>(unit.factor));
  fields::PutLittleEndian(record, kSubUnitFactorOffset, std::bit_cast<std::uint16_t>(unit.subUnitFactor));
  fields::PutLittleEndian(record, kOffsetOffset, std::bit_cast<std::uint32_t>(unit.offset));
  fields::PutLittleEndian(record, kMinValueOffset, std::bit_cast<std::uint32_t>(unit.minValue));
  fields::PutLittleEndian(record, kMaxValueOffset, std::bit_cast<std::uint32_t>(unit.maxValue));
  return std::nullopt;
}

}  // namespace

Result<std::vector<std::byte>, std::string> EncodeDataFile(const DataFileImage& image) {
  // Both counts are stored in a single byte: 256 would be written as 0.
  if (image.categories.size() > 255) return Fail(std::string("more than 255 categories"));
  std::size_t size = kHeaderSize;
  for (const CategoryRecord& category : image.categories) {
    if (category.units.size() > 255) return Fail(Where(category) + ": more than 255 units");
    // One category of two units makes 24 + 101 + 2 x 112 = 349 bytes.
    size += kCategoryRecordSize + category.units.size() * kUnitRecordSize;
  }

  // The vector starts as zeros, so a byte that no later step writes is zero in the file.
  std::vector<std::byte> bytes(size);
  const MutableBytes all(bytes);
  std::memcpy(bytes.data(), kMagic.data(), kMagic.size());
  // The version goes high byte first, unlike the little-endian numbers: 0x0102 is stored as 01,
  // then 02.
  bytes[13] = static_cast<std::byte>(image.version >> 8);
  bytes[14] = static_cast<std::byte>(image.version & 0xFF);
  fields::PutLittleEndian(all, kUpdatedOffset, std::bit_cast<std::uint64_t>(image.updated));
  bytes[kCategoryCountOffset] = static_cast<std::byte>(image.categories.size());

  std::size_t position = kHeaderSize;
  for (const CategoryRecord& category : image.categories) {
    if (!fields::PutLengthPrefixed(all, position, kCategoryNameWidth, category.name)) {
      return Fail(Where(category) + ": the name is longer than 99 bytes");
    }
    bytes[position + kCategoryNameWidth] = static_cast<std::byte>(category.units.size());
    position += kCategoryRecordSize;
    for (const UnitRecord& unit : category.units) {
      if (std::optional<std::string> error = PutUnit(all.subspan(position, kUnitRecordSize), category, unit)) {
        return Fail(std::move(*error));
      }
      position += kUnitRecordSize;
    }
  }
  return bytes;
}

Result<DataFileImage, DataFileError> DecodeDataFile(const files::ByteSource& file) {
  const Result<Header, DataFileError> header = CheckHeader(file);
  if (!header) return Fail(header.error());
  DataFileImage image{header->version, header->updated, {}};

  std::uint64_t position = kHeaderSize;
  // Bytes after the last announced category are not looked at.
  for (unsigned i = 0; i < header->categoryCount; ++i) {
    std::array<std::byte, kCategoryRecordSize> head{};
    if (file.ReadAt(position, head) != head.size()) return Fail(MakeError(ReadError::Truncated));
    CategoryRecord category{fields::LengthPrefixed(head, 0, kCategoryNameWidth), {}};
    const unsigned unitCount = fields::Byte(head, kCategoryNameWidth);
    position += kCategoryRecordSize;
    // At most 255 x 112 = 28,560 bytes, so a wrong count cannot ask for much memory.
    std::vector<std::byte> block(std::size_t{unitCount} * kUnitRecordSize);
    if (file.ReadAt(position, block) != block.size()) return Fail(MakeError(ReadError::Truncated));
    for (std::size_t at = 0; at < block.size(); at += kUnitRecordSize) {
      category.units.push_back(DecodeUnit(fields::Bytes(block).subspan(at, kUnitRecordSize)));
    }
    position += block.size();
    image.categories.push_back(std::move(category));
  }
  return image;
}

}  // namespace kuc::data
