// The data file read once for a command or the start-up: the readers give over it what they give over
// the file itself, for the largest file the layout allows and for one with bytes beyond its records.
#include "converter/data/data_file_snapshot.h"

#include <gtest/gtest.h>

#include "converter/data/data_file_image.h"
#include "converter/data/data_file_reader.h"
#include "converter/data/engine.h"

namespace kuc::data {
namespace {

// 255 categories of 255 units: every record position the readers can reach.
std::vector<std::byte> LargestFile() {
  DataFileImage image;
  for (int c = 0; c < 255; ++c) {
    CategoryRecord category{"category " + std::to_string(c), {}};
    for (int u = 0; u < 255; ++u) {
      category.units.push_back(UnitRecord{"unit " + std::to_string(u), "@", u + 1.0, 0, 0, -1, 0});
    }
    image.categories.push_back(std::move(category));
  }
  return *EncodeDataFile(image);
}

TEST(DataFileSnapshot, ReadsWhatTheFileItselfGivesAndNoMoreThanTheLayoutReaches) {
  std::vector<std::byte> largest = LargestFile();
  ASSERT_EQ(largest.size(), kLargestDataFile);
  std::vector<std::byte> padded = largest;
  padded.resize(largest.size() + 100'000, std::byte{0x5A});                  // bytes no record reaches
  std::vector<std::byte> cut(largest.begin(), largest.begin() + 1'000'000);  // ends inside a record

  for (const std::vector<std::byte>* bytes : {&largest, &padded, &cut}) {
    const files::MemorySource file(*bytes);
    const DataFileSnapshot snapshot = DataFileSnapshot::Of(file);
    const files::MemorySource read = snapshot.Source();
    EXPECT_EQ(read.Size(), std::min<std::uint64_t>(bytes->size(), kLargestDataFile));

    const CategoryNames fromFile = ReadCategories(file);
    const CategoryNames fromSnapshot = ReadCategories(read);
    EXPECT_EQ(fromSnapshot.names, fromFile.names);
    EXPECT_EQ(fromSnapshot.error, fromFile.error);
    const std::string last = fromFile.names.back();
    const auto units = ReadUnits(read, last, static_cast<int>(fromFile.names.size()) - 1);
    ASSERT_TRUE(units);
    ASSERT_EQ(*units, *ReadUnits(file, last, static_cast<int>(fromFile.names.size()) - 1));
    if (units->empty()) continue;
    const auto lines = ConvertCategory(read, units->back().position, last, 3, '.');
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, *ConvertCategory(file, units->back().position, last, 3, '.'));
  }
}

}  // namespace
}  // namespace kuc::data
