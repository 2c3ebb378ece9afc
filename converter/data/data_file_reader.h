// The three read operations the converter performs on the conversion data file.
//
// Each opens the file afresh, reads what it needs and closes it before it returns: nothing is cached, so a
// file replaced by a data-file update is seen by the next read. Each begins with the header check (magic,
// then version: a newer file is refused, an older one accepted). A record that the file holds only in part
// ends the walk at that record; nothing of it is added.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "converter/data/data_file.h"
#include "platform/base/result.h"
#include "platform/files/byte_source.h"

namespace kuc::data {

// The category names in file order. When the file ends where a further announced category should be, the
// names read so far are kept and the error is Truncated; the caller shows the error and keeps the names.
struct CategoryNames {
  std::vector<std::string> names;
  std::optional<DataFileError> error;
};

CategoryNames ReadCategories(const std::string& path);
CategoryNames ReadCategories(const files::ByteSource& file);

// The units of the first category named categoryName, in file order; empty (and no error) when no category
// has that name. listPosition is the name's zero-based place in the category list: a file announcing fewer
// categories than that cannot be the one the list was read from (TooFewCategories).
Result<std::vector<UnitEntry>, DataFileError> ReadUnits(const std::string& path, const std::string& categoryName,
                                                        int listPosition);
Result<std::vector<UnitEntry>, DataFileError> ReadUnits(const files::ByteSource& file, const std::string& categoryName,
                                                        int listPosition);

// The source unit's factor and offset, read at its record position, and every unit record of the first
// category named categoryName. A zero or non-finite factor, or a non-finite offset, in the source unit or
// in any unit of the category is refused as InvalidNumber, so that no conversion divides by zero.
Result<ConversionSet, DataFileError> ReadConversionSet(const std::string& path, std::uint32_t sourcePosition,
                                                       const std::string& categoryName);
Result<ConversionSet, DataFileError> ReadConversionSet(const files::ByteSource& file, std::uint32_t sourcePosition,
                                                       const std::string& categoryName);

// Every category and its units, in one walk over a data file held in memory: what ReadCategories and then
// ReadUnits for each category give, with their errors, for a tool that looks a unit up by name across all
// categories (kuc). A category named as an earlier one is left out, since the readers find only the first.
// A unit is kept as its record's place alone (8 bytes, so that a file of 65,025 units costs 520 KB); its
// name and limits are read from the file's bytes, which must outlive the catalogue, as its names do.
struct CatalogUnit {
  std::uint32_t position = 0;
  std::uint16_t category = 0;  // its place in Catalog::categories
  std::uint16_t place = 0;     // its place among its category's units, as their result lines come
};

struct Catalog {
  std::span<const std::byte> file;
  std::vector<std::string_view> categories;
  std::vector<CatalogUnit> units;  // in file order

  std::string_view NameOf(const CatalogUnit& unit) const;
  std::int32_t MinValueOf(const CatalogUnit& unit) const;
  std::int32_t MaxValueOf(const CatalogUnit& unit) const;
};

Result<Catalog, DataFileError> ReadCatalog(std::span<const std::byte> file);

}  // namespace kuc::data
