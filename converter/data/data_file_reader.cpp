/*
 * Reads categories, units and conversion numbers by walking the category records from the end of
 * the header, stepping over each category's units by their count. The path overloads open and
 * buffer the file, then run the same code as the ByteSource ones. ReadUnits hands out each unit's
 * position in the file, and ReadConversionBlock takes such a position to find the source unit, so
 * both must see the same file. ReadConversionSet decodes the raw records that ReadConversionBlock
 * has gathered and checked.
 */
#include "converter/data/data_file_reader.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "converter/data/conversion_block.h"
#include "converter/data/records.h"
#include "platform/base/byte_fields.h"
#include "platform/files/buffered_source.h"
#include "platform/files/read_only_file.h"

namespace kuc::data {
namespace {

// The name and unit count of the category record at position; nothing when the file does not hold the
// record whole.
struct CategoryHead {
  std::string name;
  unsigned unitCount = 0;
};

std::optional<CategoryHead> ReadCategoryHead(const files::ByteSource& file, std::uint64_t position) {
  std::array<std::byte, kCategoryRecordSize> record{};
  if (file.ReadAt(position, record) != record.size()) return std::nullopt;
  // The unit count is the one byte after the name field, so it is at most 255.
  return CategoryHead{fields::LengthPrefixed(record, 0, kCategoryNameWidth), fields::Byte(record, kCategoryNameWidth)};
}

// The unit records of a category whose first unit is at position: as many whole records as the file holds,
// up to unitCount.
std::vector<std::byte> ReadUnitBlock(const files::ByteSource& file, std::uint64_t position, unsigned unitCount) {
  std::vector<std::byte> block(std::size_t{unitCount} * kUnitRecordSize);
  const std::size_t got = file.ReadAt(position, block);
  // Drops a last record held only in part: 250 bytes read, less 250 % 112 = 26, leaves 224, two
  // records. Callers rely on this when they step through the block a record at a time.
  block.resize(got - got % kUnitRecordSize);
  return block;
}

// The position of the category record that follows: from 24 with 3 units, 24 + 101 + 3 x 112 =
// 461. The sum is not checked against the file's size; the next read finds out.
std::uint64_t AfterUnits(std::uint64_t categoryPosition, unsigned unitCount) {
  return categoryPosition + kCategoryRecordSize + std::uint64_t{unitCount} * kUnitRecordSize;
}

// Runs read(file) on the file at path, or returns the system's message when it cannot be opened.
template <class Read>
auto WithFile(const std::string& path, Read read) -> decltype(read(std::declval<files::ByteSource&>())) {
  Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(path);
  if (!file) return Fail(MakeError(ReadError::OpenFailed, file.error()));
  // The buffered source and the open file last only until read returns, so its result must not
  // refer to them.
  return read(files::BufferedSource(*file));
}

}  // namespace

CategoryNames ReadCategories(const files::ByteSource& file) {
  CategoryNames result;
  const Result<Header, DataFileError> header = CheckHeader(file);
  if (!header) {
    result.error = header.error();
    return result;
  }
  std::uint64_t position = kHeaderSize;
  for (unsigned i = 0; i < header->categoryCount; ++i) {
    const std::optional<CategoryHead> head = ReadCategoryHead(file, position);
    if (!head) {
      result.error = MakeError(ReadError::Truncated);
      return result;
    }
    result.names.push_back(head->name);
    // The units themselves are not read, so units missing after the last category go unnoticed
    // here.
    position = AfterUnits(position, head->unitCount);
  }
  return result;
}

CategoryNames ReadCategories(const std::string& path) {
  Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(path);
  if (!file) return {{}, MakeError(ReadError::OpenFailed, file.error())};
  return ReadCategories(files::BufferedSource(*file));
}

Result<std::vector<UnitEntry>, DataFileError> ReadUnits(const files::ByteSource& file, const std::string& categoryName,
                                                        int listPosition) {
  const Result<Header, DataFileError> header = CheckHeader(file);
  if (!header) return Fail(header.error());
  // Widened before adding 1, so that the largest int does not overflow. With 3 categories, place 2
  // passes and place 3 is refused.
  if (static_cast<long long>(header->categoryCount) < static_cast<long long>(listPosition) + 1) {
    return Fail(MakeError(ReadError::TooFewCategories));
  }
  std::uint64_t position = kHeaderSize;
  for (unsigned i = 0; i < header->categoryCount; ++i) {
    const std::optional<CategoryHead> head = ReadCategoryHead(file, position);
    if (!head) return Fail(MakeError(ReadError::Truncated));
    // The names must match exactly, and the walk ends at the first match, so a later category of
    // the same name is not reached.
    if (head->name == categoryName) {
      const std::uint64_t first = position + kCategoryRecordSize;
      const std::vector<std::byte> block = ReadUnitBlock(file, first, head->unitCount);
      std::vector<UnitEntry> units;
      for (std::size_t at = 0; at < block.size(); at += kUnitRecordSize) {
        const fields::Bytes record = fields::Bytes(block).subspan(at, kUnitRecordSize);
        // The position counts from the start of the file: in a first category the units begin at
        // 24 + 101 = 125, and the second is at 237. The narrowing loses nothing, since 255
        // categories of 255 units end below 7.4 million.
        units.push_back(UnitEntry{static_cast<std::uint32_t>(first + at),
                                  fields::LengthPrefixed(record, 0, kUnitNameWidth),
                                  fields::Int32(record, kMinValueOffset), fields::Int32(record, kMaxValueOffset)});
      }
      return units;
    }
    position = AfterUnits(position, head->unitCount);
  }
  return std::vector<UnitEntry>{};
}

Result<std::vector<UnitEntry>, DataFileError> ReadUnits(const std::string& path, const std::string& categoryName,
                                                        int listPosition) {
  return WithFile(path, [&](const files::ByteSource& file) { return ReadUnits(file, categoryName, listPosition); });
}

// Goes over the categories twice: the first pass records where each one starts, the second lists
// the units. A head missing from the file therefore fails the whole read before any unit is added.
Result<Catalog, DataFileError> ReadCatalog(std::span<const std::byte> file) {
  const files::MemorySource source(file);
  const Result<Header, DataFileError> header = CheckHeader(source);
  if (!header) return Fail(header.error());
  Catalog catalog;
  catalog.file = file;
  catalog.categories.reserve(header->categoryCount);
  // The heads first, as ReadCategories walks them: a head the file does not hold whole is Truncated.
  std::vector<std::pair<std::uint64_t, unsigned>> heads;  // each category's position and unit count
  std::uint64_t position = kHeaderSize;
  for (unsigned i = 0; i < header->categoryCount; ++i) {
    // This test must come before subspan, which does not check its range.
    if (position + kCategoryRecordSize > file.size()) return Fail(MakeError(ReadError::Truncated));
    const fields::Bytes head = file.subspan(static_cast<std::size_t>(position), kCategoryRecordSize);
    catalog.categories.push_back(fields::LengthPrefixedView(head, 0, kCategoryNameWidth));
    heads.emplace_back(position, fields::Byte(head, kCategoryNameWidth));
    // Uses the count just stored for this category.
    position = AfterUnits(position, heads.back().second);
  }
  std::size_t announced = 0;
  for (const auto& head : heads) announced += head.second;
  // The announced counts may exceed what the file holds, so its size limits the reservation: a
  // 1,000-byte file reserves room for 8 units at most.
  catalog.units.reserve(std::min<std::size_t>(announced, file.size() / kUnitRecordSize));
  for (std::uint16_t c = 0; c < heads.size(); ++c) {
    const auto earlier = catalog.categories.begin() + c;
    // find returns the end of its range when no earlier category has this name; anything else
    // means a repeat. The repeated name stays in categories, so that the indexes in CatalogUnit
    // still match; only its units are skipped.
    if (std::find(catalog.categories.begin(), earlier, catalog.categories[c]) != earlier) continue;
    const std::uint64_t first = heads[c].first + kCategoryRecordSize;
    for (std::uint16_t u = 0; u < heads[c].second; ++u) {
      const std::uint64_t at = first + std::uint64_t{u} * kUnitRecordSize;
      // Only the last category can get here: the units of each earlier one end where a head begins
      // that the first pass found whole.
      if (at + kUnitRecordSize > file.size()) break;  // as many whole records as the file holds
      catalog.units.push_back(CatalogUnit{static_cast<std::uint32_t>(at), c, u});
    }
  }
  return catalog;
}

// The unit must come from this catalogue: ReadCatalog listed only records that lie whole within
// file, so subspan stays in range. The view returned points into those bytes.
std::string_view Catalog::NameOf(const CatalogUnit& unit) const {
  return fields::LengthPrefixedView(file.subspan(unit.position, kUnitRecordSize), 0, kUnitNameWidth);
}

std::int32_t Catalog::MinValueOf(const CatalogUnit& unit) const {
  return fields::Int32(file.subspan(unit.position, kUnitRecordSize), kMinValueOffset);
}

std::int32_t Catalog::MaxValueOf(const CatalogUnit& unit) const {
  return fields::Int32(file.subspan(unit.position, kUnitRecordSize), kMaxValueOffset);
}

// Reads the source unit's numbers straight from its position, then walks to the category and
// copies its raw unit records. The source unit is not checked to belong to that category. A name
// that is not found gives a block without units, not an error.
Result<ConversionBlock, DataFileError> ReadConversionBlock(const files::ByteSource& file, std::uint32_t sourcePosition,
                                                           const std::string& categoryName) {
  const Result<Header, DataFileError> header = CheckHeader(file);
  if (!header) return Fail(header.error());

  // Factor (8 bytes at +90), sub-unit factor (2) and offset (4 at +100) lie side by side.
  std::array<std::byte, kMinValueOffset - kFactorOffset> numbers{};
  // Added in 64 bits, so that a position near the 32-bit limit cannot wrap round to the start of
  // the file.
  if (file.ReadAt(std::uint64_t{sourcePosition} + kFactorOffset, numbers) != numbers.size()) {
    return Fail(MakeError(ReadError::Truncated));
  }
  // Offsets here count from the factor, so the source offset is at 100 - 90 = 10; the sub-unit
  // factor at 8 is passed over.
  ConversionBlock block{fields::Double(numbers, 0), fields::Float(numbers, kOffsetOffset - kFactorOffset), {}};
  if (!IsUsable(block.sourceFactor, block.sourceOffset)) return Fail(MakeError(ReadError::InvalidNumber));

  // Without the Truncated test of the other two reads: a walk that reaches the end of the file simply ends.
  std::uint64_t position = kHeaderSize;
  for (unsigned i = 0; i < header->categoryCount; ++i) {
    const std::optional<CategoryHead> head = ReadCategoryHead(file, position);
    if (!head) break;
    if (head->name == categoryName) {
      block.units = ReadUnitBlock(file, position + kCategoryRecordSize, head->unitCount);
      for (std::size_t at = 0; at < block.units.size(); at += kUnitRecordSize) {
        const UnitView unit = ViewUnit(fields::Bytes(block.units).subspan(at, kUnitRecordSize));
        // One unusable unit refuses the whole category, even when the source unit is sound.
        if (!IsUsable(unit.factor, unit.offset)) return Fail(MakeError(ReadError::InvalidNumber));
      }
      break;
    }
    position = AfterUnits(position, head->unitCount);
  }
  return block;
}

Result<ConversionBlock, DataFileError> ReadConversionBlock(const std::string& path, std::uint32_t sourcePosition,
                                                           const std::string& categoryName) {
  return WithFile(
      path, [&](const files::ByteSource& file) { return ReadConversionBlock(file, sourcePosition, categoryName); });
}

namespace {

// Turns the raw records into UnitRecords, or passes the error on. The numbers were already tested
// by ReadConversionBlock, and its block holds whole records only, so neither is tested again.
Result<ConversionSet, DataFileError> Decoded(const Result<ConversionBlock, DataFileError>& block) {
  if (!block) return Fail(block.error());
  ConversionSet set{block->sourceFactor, block->sourceOffset, {}};
  set.units.reserve(block->units.size() / kUnitRecordSize);
  for (std::size_t at = 0; at < block->units.size(); at += kUnitRecordSize) {
    set.units.push_back(DecodeUnit(fields::Bytes(block->units).subspan(at, kUnitRecordSize)));
  }
  return set;
}

}  // namespace

Result<ConversionSet, DataFileError> ReadConversionSet(const files::ByteSource& file, std::uint32_t sourcePosition,
                                                       const std::string& categoryName) {
  return Decoded(ReadConversionBlock(file, sourcePosition, categoryName));
}

Result<ConversionSet, DataFileError> ReadConversionSet(const std::string& path, std::uint32_t sourcePosition,
                                                       const std::string& categoryName) {
  return Decoded(ReadConversionBlock(path, sourcePosition, categoryName));
}

}  // namespace kuc::data
