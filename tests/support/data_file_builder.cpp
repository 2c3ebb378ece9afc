/*
 * Turns category and unit records into the bytes of a conversion data file and puts such bytes on
 * disk. The caller groups records from Unit into categories, DataFileBytes encodes them, and Dated
 * can patch the result.
 */
#include "tests/support/data_file_builder.h"

#include <unistd.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "converter/data/data_file_image.h"
#include "platform/base/byte_fields.h"

namespace kuc::test {

data::UnitRecord Unit(std::string name, double factor, float offset, std::string pattern) {
  data::UnitRecord unit;
  unit.name = std::move(name);
  unit.pattern = std::move(pattern);
  unit.factor = factor;
  unit.offset = offset;
  return unit;
}

std::vector<std::byte> DataFileBytes(const std::vector<data::CategoryRecord>& categories) {
  const auto bytes = data::EncodeDataFile({data::kVersion, 44809.0, categories});
  if (!bytes) {
    std::fprintf(stderr, "test data file: %s\n", bytes.error().c_str());
    std::abort();
  }
  return *bytes;
}

std::vector<std::byte> Dated(std::vector<std::byte> dataFile, double updated) {
  // All eight bytes of the value must fit; a shorter buffer ends the test program before anything
  // is written.
  if (dataFile.size() < data::kUpdatedOffset + sizeof updated) std::abort();
  fields::PutLittleEndian(dataFile, data::kUpdatedOffset, std::bit_cast<std::uint64_t>(updated));
  return dataFile;
}

// Skips the header and the c categories before, each with its units: for c = 1, u = 2 and three
// units in category 0, that is the header, two category records and five unit records. Neither
// index is checked.
std::uint32_t UnitPosition(const std::vector<data::CategoryRecord>& categories, std::size_t c, std::size_t u) {
  std::size_t position = data::kHeaderSize;
  for (std::size_t i = 0; i < c; ++i) {
    position += data::kCategoryRecordSize + categories[i].units.size() * data::kUnitRecordSize;
  }
  return static_cast<std::uint32_t>(position + data::kCategoryRecordSize + u * data::kUnitRecordSize);
}

std::string WriteTemporaryFile(const std::string& name, const std::vector<std::byte>& bytes) {
  const char* folder = std::getenv("TEST_TMPDIR");
  const std::filesystem::path dir = folder && *folder ? folder : std::filesystem::temp_directory_path();
  // The process id keeps apart test processes that run side by side.
  const std::filesystem::path path = dir / ("kuc-test-" + std::to_string(::getpid()) + "-" + name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

}  // namespace kuc::test
