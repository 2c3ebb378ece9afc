// The data-file writer against the layout's one-byte counts: 255 categories or units fit, a 256th would
// wrap the count to 0 and hide every record behind it, so the writer refuses it.
#include "converter/data/data_file_image.h"

#include <gtest/gtest.h>

#include "platform/files/byte_source.h"

namespace kuc::data {
namespace {

UnitRecord NamedUnit(std::string name) {
  UnitRecord unit;
  unit.name = std::move(name);
  unit.pattern = "@";
  return unit;
}

CategoryRecord CategoryOf(std::size_t units) {
  CategoryRecord category{"Length", {}};
  for (std::size_t i = 0; i < units; ++i) category.units.push_back(NamedUnit("u" + std::to_string(i)));
  return category;
}

TEST(EncodeDataFile, HoldsAtMost255UnitsInACategoryAnd255Categories) {
  const auto full = EncodeDataFile({kVersion, 44809.0, {CategoryOf(255)}});
  ASSERT_TRUE(full) << full.error();
  const auto back = DecodeDataFile(files::MemorySource(*full));
  ASSERT_TRUE(back) << back.error().message;
  ASSERT_EQ(back->categories.size(), 1u);
  EXPECT_EQ(back->categories[0].units.size(), 255u);
  EXPECT_EQ(back->categories[0].units[254].name, "u254");

  const auto tooManyUnits = EncodeDataFile({kVersion, 44809.0, {CategoryOf(1), CategoryOf(256)}});
  ASSERT_FALSE(tooManyUnits);
  EXPECT_NE(tooManyUnits.error().find("more than 255 units"), std::string::npos) << tooManyUnits.error();

  EXPECT_TRUE(EncodeDataFile({kVersion, 44809.0, std::vector<CategoryRecord>(255, CategoryOf(1))}));
  const auto tooManyCategories = EncodeDataFile({kVersion, 44809.0, std::vector<CategoryRecord>(256, CategoryOf(1))});
  ASSERT_FALSE(tooManyCategories);
  EXPECT_EQ(tooManyCategories.error(), "more than 255 categories");
}

}  // namespace
}  // namespace kuc::data
