// The conversion as the output window runs it: file read, arithmetic and wording, for a category of 255
// units (the largest a data file holds) and for the shipped Length category.
#include <benchmark/benchmark.h>

#include <cmath>

#include "data/data_file_reader.h"
#include "data/engine.h"
#include "data/number_format.h"
#include "files/paths.h"
#include "support/data_file_builder.h"

namespace {

using namespace kuc;

// 255 units of varied factors, a quarter of them with compound patterns; three categories before it.
std::vector<data::CategoryRecord> LargeCategory() {
  // The three fillers put Large at index 3 of the vector, which is the category index the
  // benchmarks below pass to UnitPosition. Change their number and those calls must change with
  // it.
  std::vector<data::CategoryRecord> categories;
  for (int c = 0; c < 3; ++c) categories.push_back({"Filler " + std::to_string(c), {test::Unit("unit(s)")}});
  data::CategoryRecord large{"Large", {}};
  for (int u = 0; u < 255; ++u) {
    // The exponent runs from -30 to 29 and repeats every 60 units, so the factors span roughly
    // 0.00008 to 9,200; units 30, 90, 150 and 210 get exactly 1.
    data::UnitRecord unit = test::Unit("unit(s) number " + std::to_string(u), std::pow(1.37, u % 60 - 30), 0);
    // True for units 3, 7, 11 and so on up to 251, which is 63 of the 255.
    if (u % 4 == 3) {
      unit.pattern = "~ big # small";
      unit.subUnitFactor = 12;
    }
    large.units.push_back(unit);
  }
  categories.push_back(large);
  return categories;
}

void BM_ConvertCategory255Units(benchmark::State& state) {
  const std::vector<data::CategoryRecord> categories = LargeCategory();
  // Building and writing the file stays outside the loop, so the timing covers only the work done
  // on a finished file.
  const std::string path = files::ToWindowsPath(test::WriteTemporaryFile("bench.kcd", test::DataFileBytes(categories)));
  const std::uint32_t source = test::UnitPosition(categories, 3, 100);
  for (auto _ : state) {
    auto lines = data::ConvertCategory(path, source, "Large", 34.5, '.');
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_ConvertCategory255Units)->Unit(benchmark::kMicrosecond);

// Same file and same source unit as BM_ConvertCategory255Units, but stopping at the conversion
// set; the gap between the two figures is the cost of what ConvertCategory does beyond it.
void BM_ReadConversionSet255Units(benchmark::State& state) {
  const std::vector<data::CategoryRecord> categories = LargeCategory();
  const std::string path = files::ToWindowsPath(test::WriteTemporaryFile("bench.kcd", test::DataFileBytes(categories)));
  const std::uint32_t source = test::UnitPosition(categories, 3, 100);
  for (auto _ : state) {
    auto set = data::ReadConversionSet(path, source, "Large");
    benchmark::DoNotOptimize(set);
  }
}
BENCHMARK(BM_ReadConversionSet255Units)->Unit(benchmark::kMicrosecond);

// The same read from bytes already in memory, so the gap to BM_ReadConversionSet255Units is the
// cost of going through the file.
void BM_ReadConversionSetInMemory(benchmark::State& state) {
  const std::vector<data::CategoryRecord> categories = LargeCategory();
  const std::vector<std::byte> bytes = test::DataFileBytes(categories);
  const files::MemorySource file(bytes);
  const std::uint32_t source = test::UnitPosition(categories, 3, 100);
  for (auto _ : state) {
    auto set = data::ReadConversionSet(file, source, "Large");
    benchmark::DoNotOptimize(set);
  }
}
BENCHMARK(BM_ReadConversionSetInMemory)->Unit(benchmark::kMicrosecond);

void BM_ConvertShippedLength(benchmark::State& state) {
  const std::string path = files::ToWindowsPath(KUC_SHIPPED_DATA_FILE);
  // The unit list is read once before the timing, only to find the position of its sixth entry,
  // the unit converted from.
  const auto units = data::ReadUnits(path, "Length", 0);
  for (auto _ : state) {
    auto lines = data::ConvertCategory(path, units->at(5).position, "Length", 34, '.');
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK(BM_ConvertShippedLength)->Unit(benchmark::kMicrosecond);

// The formatter against the C library's conversion it is checked by.
void BM_FormatNumber(benchmark::State& state) {
  long double value = 1.2345678901234567L;
  for (auto _ : state) {
    // Each pass formats a new value, so the work cannot be done once and reused. The growth is
    // slow: ten million passes multiply the value by about 2.7, from 1.23 to 3.36, so its
    // magnitude hardly shifts.
    value *= 1.0000001L;
    benchmark::DoNotOptimize(data::FormatNumber(value, 5, '.'));
  }
}
BENCHMARK(BM_FormatNumber);

void BM_ToEighteenDigits(benchmark::State& state) {
  long double value = 1.2345678901234567L;
  for (auto _ : state) {
    value *= 1.0000001L;
    benchmark::DoNotOptimize(data::ToEighteenDigits(value));
  }
}
BENCHMARK(BM_ToEighteenDigits);

// Starts from the same value and takes the same steps as BM_ToEighteenDigits, so both convert the
// same sequence and bear the same cost for the multiplication.
void BM_PrintfEighteenDigits(benchmark::State& state) {
  long double value = 1.2345678901234567L;
  for (auto _ : state) {
    value *= 1.0000001L;
    benchmark::DoNotOptimize(data::ToEighteenDigitsByPrintf(value));
  }
}
BENCHMARK(BM_PrintfEighteenDigits);

}  // namespace

BENCHMARK_MAIN();
