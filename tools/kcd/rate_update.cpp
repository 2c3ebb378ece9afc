/*
 * Rewrites the currency factors and the update date inside the bytes of a data file, leaving all
 * other bytes as they were. ApplyRates first decodes the file to validate it, then finds the unit
 * records with UnitPositions and patches a copy through PutDouble. The first currency in the file
 * is the standard that the other factors are relative to.
 */
#include "rate_update.h"

#include <bit>
#include <cstdint>

#include "base/byte_fields.h"
#include "data/data_file.h"
#include "data/data_file_image.h"
#include "data/records.h"
#include "files/byte_source.h"

namespace kuc::kcd {
namespace {

constexpr std::string_view kCurrency = "Currency";

// The bit pattern is stored low byte first whatever the host's byte order.
void PutDouble(std::vector<std::byte>& file, std::size_t at, double value) {
  fields::PutLittleEndian<std::uint64_t>(file, at, std::bit_cast<std::uint64_t>(value));
}

// The record position of each unit of the first category named `name`, walking the file as its readers
// do; the file has been checked whole before.
std::vector<std::size_t> UnitPositions(const std::vector<std::byte>& file, std::string_view name) {
  const std::size_t count = fields::Byte(file, data::kCategoryCountOffset);
  std::size_t at = data::kHeaderSize;
  for (std::size_t c = 0; c < count; ++c) {
    const std::size_t units = fields::Byte(file, at + data::kCategoryNameWidth);
    const std::size_t first = at + data::kCategoryRecordSize;
    if (fields::LengthPrefixedView(file, at, data::kCategoryNameWidth) == name) {
      std::vector<std::size_t> positions;
      for (std::size_t u = 0; u < units; ++u) positions.push_back(first + u * data::kUnitRecordSize);
      return positions;
    }
    // Records have fixed sizes, so the next category starts right after this one's last unit.
    at = first + units * data::kUnitRecordSize;
  }
  return {};
}

}  // namespace

Result<RateUpdate, std::string> ApplyRates(const std::vector<std::byte>& dataFile, const ReferenceRates& rates,
                                           const std::map<std::string, std::string>& codes) {
  // The decoded image serves only as a check. UnitPositions and the field reads below trust the
  // counts in the file, so this must come first.
  const auto image = data::DecodeDataFile(files::MemorySource(dataFile.data(), dataFile.size()));
  if (!image) return Fail("not a whole conversion data file: " + image.error().message);
  const std::vector<std::size_t> positions = UnitPositions(dataFile, kCurrency);
  // Covers both a missing category and one without units; positions.front() below relies on it.
  if (positions.empty()) return Fail(std::string("the data file has no units in the category \"Currency\""));

  const auto perEuro = [&](const std::string& code) -> std::optional<double> {
    // The euro is the base of the rates, so its own rate is 1 without a lookup.
    if (code == "EUR") return 1.0;
    const auto rate = rates.perEuro.find(code);
    if (rate == rates.perEuro.end()) return std::nullopt;
    return rate->second;
  };
  const std::string standardName = fields::LengthPrefixed(dataFile, positions.front(), data::kUnitNameWidth);
  const auto standardCode = codes.find(standardName);
  if (standardCode == codes.end()) return Fail("the standard currency \"" + standardName + "\" has no code");
  const std::optional<double> standardRate = perEuro(standardCode->second);
  if (!standardRate) return Fail("the rates do not list " + standardCode->second + ", the standard currency");

  // The update starts as a full copy, so a failure further down discards it and leaves the
  // caller's bytes untouched.
  RateUpdate update{dataFile, {}, {}};
  for (const std::size_t position : positions) {
    const std::string name = fields::LengthPrefixed(dataFile, position, data::kUnitNameWidth);
    const auto code = codes.find(name);
    const std::optional<double> rate = code == codes.end() ? std::nullopt : perEuro(code->second);
    if (!rate) {
      // A currency without a code or a rate keeps its old factor and is reported by name. The
      // standard cannot end up here, since its code and rate were checked above.
      update.unlisted.push_back(name);
      continue;
    }
    // With a standard at 1.10 per euro and a unit at 0.88, the factor is 1.10 / 0.88 = 1.25: one
    // of the unit is worth 1.25 of the standard. The standard itself gets 1.
    const double factor = *standardRate / *rate;
    if (!data::IsUsable(factor, 0)) {
      return Fail("the rate of " + code->second + " gives \"" + name + "\" a factor the converter cannot use");
    }
    PutDouble(update.file, position + data::kFactorOffset, factor);
    update.changed.push_back(name);
  }
  PutDouble(update.file, data::kUpdatedOffset, rates.dayNumber);
  return update;
}

}  // namespace kuc::kcd
