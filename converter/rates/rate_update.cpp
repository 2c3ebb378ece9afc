/*
 * Works out new currency factors from rates per euro and writes them into a copy of a data file
 * held in memory. The file is first decoded whole and its currency units read with their
 * positions; each listed unit's factor is then overwritten at its position, and the header's day
 * last. Any error returns no file at all, and the caller's bytes stay unchanged.
 */
#include "converter/rates/rate_update.h"

#include <bit>
#include <cstdint>

#include "converter/data/convertible_data.h"
#include "converter/data/data_file.h"
#include "converter/data/data_file_image.h"
#include "converter/data/data_file_reader.h"
#include "converter/data/records.h"
#include "converter/rates/rates_day.h"
#include "platform/base/byte_fields.h"
#include "platform/files/byte_source.h"

namespace kuc::rates {
namespace {

void PutDouble(std::vector<std::byte>& file, std::size_t at, double value) {
  fields::PutLittleEndian<std::uint64_t>(file, at, std::bit_cast<std::uint64_t>(value));
}

}  // namespace

Result<RateUpdate, std::string> ApplyRates(const std::vector<std::byte>& dataFile, const ReferenceRates& rates,
                                           const std::map<std::string, std::string>& codes) {
  const auto image = data::DecodeDataFile(files::MemorySource(dataFile.data(), dataFile.size()));
  if (!image) return Fail("not a whole conversion data file: " + image.error().message);
  const auto units =
      data::ReadUnits(files::MemorySource(dataFile.data(), dataFile.size()), std::string(kCurrencyCategory), 0);
  if (!units || units->empty()) {
    return Fail("the data file has no units in the category \"" + std::string(kCurrencyCategory) + "\"");
  }

  // The rates count units per euro, so the euro itself is 1 by definition and is answered without
  // a lookup.
  const auto perEuro = [&](const std::string& code) -> std::optional<double> {
    if (code == "EUR") return 1.0;
    const auto rate = rates.perEuro.find(code);
    if (rate == rates.perEuro.end()) return std::nullopt;
    return rate->second;
  };
  // The first unit is the one the others are measured in, so without its rate no factor can be
  // worked out.
  const std::string& standardName = units->front().name;
  const auto standardCode = codes.find(standardName);
  if (standardCode == codes.end()) return Fail("the standard currency \"" + standardName + "\" has no code");
  const std::optional<double> standardRate = perEuro(standardCode->second);
  if (!standardRate) return Fail("the rates do not list " + standardCode->second + ", the standard currency");

  RateUpdate update{dataFile, {}, {}};
  for (const data::UnitEntry& unit : *units) {
    const std::string& name = unit.name;
    const auto code = codes.find(name);
    // A unit without a code and a unit whose code has no rate are treated alike: both keep their
    // old factor.
    const std::optional<double> rate = code == codes.end() ? std::nullopt : perEuro(code->second);
    if (!rate) {
      update.unlisted.push_back(name);
      continue;
    }
    // With 1.25 dollars and 0.8 pounds to the euro, a pound is worth 1.25 / 0.8 = 1.5625 dollars.
    // The standard unit divides its rate by itself and stays exactly 1.
    const double factor = *standardRate / *rate;
    if (!data::IsConvertibleFactor(factor)) {
      return Fail("the rate of " + code->second + " gives \"" + name +
                  "\" a factor outside the converter's range (1e-300 to 1e+300)");
    }
    // Eight bytes replace eight, so the positions read from the original file hold for every later
    // unit.
    PutDouble(update.file, unit.position + data::kFactorOffset, factor);
    update.changed.push_back(name);
  }
  PutDouble(update.file, data::kUpdatedOffset, rates.dayNumber);
  return update;
}

}  // namespace kuc::rates
