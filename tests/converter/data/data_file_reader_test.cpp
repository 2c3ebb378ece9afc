// The three reads of the conversion data file: header check, walks, truncation and bad numbers.
#include "converter/data/data_file_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "kuc/maker.h"
#include "platform/files/paths.h"
#include "tests/support/data_file_builder.h"

namespace kuc::data {
namespace {

using test::DataFileBytes;
using test::Unit;

// The tests address these records by index, so their order is part of the fixture: category 2,
// unit 1 is the foot. Length stands last so that cutting the end of the file, or raising a count
// there, damages that category alone and leaves the two before it whole.
const std::vector<CategoryRecord> kThreeCategories = {
    {"Temperature", {Unit("kelvin"), Unit("degree(s) Celsius", 1, -273.15f)}},
    {"Area", {Unit("square metre(s)")}},
    {"Length", {Unit("metre(s)"), Unit("foot|feet", 0.3048), Unit("inch|inches", 0.0254)}},
};

// Reduces the entries to their names in list order, so that one comparison checks the content, the
// order and the number of units.
std::vector<std::string> Names(const std::vector<UnitEntry>& units) {
  std::vector<std::string> names;
  for (const UnitEntry& unit : units) names.push_back(unit.name);
  return names;
}

// Each case overwrites one header byte and puts the same file through all three reads, since each
// of them has to make the header check itself rather than rely on an earlier read.
TEST(DataFileHeader, MagicAndVersionDecideWhetherTheFileIsRead) {
  struct Case {
    const char* what;
    // Byte offset in the file: the magic text reaches up to offset 12, and the version follows as
    // a digit at 13 and a letter at 14.
    std::size_t at;
    char byte;
    // The error that all three reads must give, or nothing when all three must succeed.
    std::optional<ReadError> error;
  };
  const Case cases[] = {
      {"last magic character differs", 12, 'x', ReadError::BadMagic},
      {"first magic character differs", 0, 'k', ReadError::BadMagic},
      {"version 1b is a later release", 14, 'b', ReadError::LaterVersion},
      {"version 2a is a later release", 13, '2', ReadError::LaterVersion},
      {"version 1a is this release", 14, 'a', std::nullopt},
      {"version 0z is an older release", 13, '0', std::nullopt},
  };
  for (const Case& c : cases) {
    std::vector<std::byte> bytes = DataFileBytes(kThreeCategories);
    bytes[c.at] = static_cast<std::byte>(c.byte);
    // The older version also gets the letter z, which is past the a of this release: 0z must still
    // count as older than 1a, so the digit decides before the letter is looked at.
    if (c.at == 13 && c.byte == '0') bytes[14] = static_cast<std::byte>('z');
    const files::MemorySource file(bytes);
    const CategoryNames read = ReadCategories(file);
    const auto units = ReadUnits(file, "Area", 0);
    const auto set = ReadConversionSet(file, test::UnitPosition(kThreeCategories, 1, 0), "Area");
    if (c.error) {
      ASSERT_TRUE(read.error) << c.what;
      EXPECT_EQ(read.error->kind, *c.error) << c.what;
      // A refused header must leave no names behind, unlike a truncation later in the file, which
      // keeps those already read.
      EXPECT_TRUE(read.names.empty()) << c.what;
      EXPECT_EQ(units.error().kind, *c.error) << c.what;
      EXPECT_EQ(set.error().kind, *c.error) << c.what;
    } else {
      EXPECT_FALSE(read.error) << c.what;
      EXPECT_EQ(read.names.size(), 3u) << c.what;
      EXPECT_TRUE(units) << c.what;
      EXPECT_TRUE(set) << c.what;
    }
  }
}

// Bad magic and truncation share one text, so a test that has to tell them apart must compare the
// kind, not the message. The double spaces between the sentences belong to the expected text.
TEST(DataFileHeader, MessagesAreTheProductsOwn) {
  EXPECT_EQ(MakeError(ReadError::BadMagic).message, "Invalid data file.  Please download an update.");
  EXPECT_EQ(MakeError(ReadError::Truncated).message, "Invalid data file.  Please download an update.");
  EXPECT_EQ(MakeError(ReadError::TooFewCategories).message,
            "The data file is invalid or corrupted.  Not enough categories in the file.");
  EXPECT_EQ(MakeError(ReadError::LaterVersion).message,
            std::string("The current data file is intended for a later release of Kavrin Unit Convertor Skin "
                        "file.  Download the newest version at '") +
                maker::kWebSiteUrl + "'.");
  EXPECT_EQ(MakeError(ReadError::NoDataFile).message,
            "No data file can be found for Kavrin Unit Converter.  You will need to download a new one via the "
            "Preferences dialog box, or contact Brevane New Media.");
}

TEST(DataFileHeader, AFileShorterThanItsHeaderIsRefused) {
  const std::vector<std::byte> whole = DataFileBytes(kThreeCategories);
  // Takes every length from an empty file to one byte short of the header. Only the message is
  // compared, and it is the one that bad magic and truncation have in common.
  for (std::size_t size = 0; size < kHeaderSize; ++size) {
    const files::MemorySource file(whole.data(), size);
    const CategoryNames read = ReadCategories(file);
    ASSERT_TRUE(read.error) << size;
    EXPECT_EQ(read.error->message, "Invalid data file.  Please download an update.") << size;
  }
}

TEST(ReadCategories, ListsNamesInFileOrder) {
  const std::vector<std::byte> bytes = DataFileBytes(kThreeCategories);
  const CategoryNames read = ReadCategories(files::MemorySource(bytes));
  EXPECT_FALSE(read.error);
  EXPECT_EQ(read.names, (std::vector<std::string>{"Temperature", "Area", "Length"}));
}

// A data file in the program's folder is read whatever its names hold: only a downloaded one is refused
// for control characters (update/payload_check.h).
TEST(ReadCategories, ReadsNamesHoldingControlCharactersAsTheyStand) {
  // The hex escape ends at the bracket, so the category name holds one escape byte followed by
  // ordinary characters, and the unit name holds a single newline between "fo" and "ot".
  const std::vector<CategoryRecord> categories = {{"Len\x1B[2Jgth", {Unit("fo\not")}}};
  const std::vector<std::byte> bytes = DataFileBytes(categories);
  const files::MemorySource file(bytes);
  EXPECT_EQ(ReadCategories(file).names, std::vector<std::string>{"Len\x1B[2Jgth"});
  // The name with its control byte also has to work as the search key, because the category is
  // found again by the name that the first read returned.
  const auto units = ReadUnits(file, "Len\x1B[2Jgth", 0);
  ASSERT_TRUE(units);
  ASSERT_EQ(units->size(), 1u);
  EXPECT_EQ((*units)[0].name, "fo\not");
}

// A count of zero is a valid file and not an error, and this holds for categories as well as for
// units.
TEST(ReadCategories, NoCategoriesAndEmptyCategories) {
  const std::vector<std::byte> none = DataFileBytes({});
  const CategoryNames empty = ReadCategories(files::MemorySource(none));
  EXPECT_FALSE(empty.error);
  EXPECT_TRUE(empty.names.empty());

  const std::vector<CategoryRecord> categories = {{"Nothing", {}}, {"Length", {Unit("metre(s)")}}};
  const std::vector<std::byte> bytes = DataFileBytes(categories);
  const files::MemorySource file(bytes);
  EXPECT_EQ(ReadCategories(file).names, (std::vector<std::string>{"Nothing", "Length"}));
  EXPECT_TRUE(ReadUnits(file, "Nothing", 0)->empty());
  // To reach Length the walk has to step over a category that has a record of its own but no unit
  // records after it.
  EXPECT_EQ(ReadUnits(file, "Length", 1)->size(), 1u);
}

// The last category announces more units than the file holds, and a further category is announced.
TEST(ReadCategories, KeepsTheNamesReadBeforeATruncation) {
  std::vector<std::byte> bytes = DataFileBytes(kThreeCategories);
  bytes[kCategoryCountOffset] = std::byte{4};
  // The unit count is the last byte of a category record, so it sits directly before the
  // category's first unit.
  const std::size_t lengthUnitCount = test::UnitPosition(kThreeCategories, 2, 0) - 1;
  // Length has three units, so a walk that skips five lands two unit records past the end of the
  // file when it looks for the fourth category.
  bytes[lengthUnitCount] = std::byte{5};
  const CategoryNames read = ReadCategories(files::MemorySource(bytes));
  // Length stays in the list although its unit count is wrong: its own record was read whole, and
  // the damage shows only at the step to the next category.
  EXPECT_EQ(read.names, (std::vector<std::string>{"Temperature", "Area", "Length"}));
  ASSERT_TRUE(read.error);
  EXPECT_EQ(read.error->kind, ReadError::Truncated);

  // A file that ends exactly where the fourth category should begin is truncated the same way.
  std::vector<std::byte> exact = DataFileBytes(kThreeCategories);
  // Here the unit counts are right, so the walk stops precisely at the end of the file and finds
  // no byte of the announced fourth record.
  exact[kCategoryCountOffset] = std::byte{4};
  EXPECT_EQ(ReadCategories(files::MemorySource(exact)).error->kind, ReadError::Truncated);
}

TEST(ReadCategories, NeverAddsAPartialRecord) {
  const std::vector<std::byte> whole = DataFileBytes(kThreeCategories);
  // Start of the Length category record, found by stepping back one record size from its first
  // unit.
  const std::size_t lengthRecord = test::UnitPosition(kThreeCategories, 2, 0) - kCategoryRecordSize;
  // The first cut leaves no byte of the record and the last leaves all but one. The header still
  // announces three categories, so each cut has to end in Truncated with only the two whole names
  // listed.
  for (std::size_t cut = lengthRecord; cut < lengthRecord + kCategoryRecordSize; ++cut) {
    const CategoryNames read = ReadCategories(files::MemorySource(whole.data(), cut));
    EXPECT_EQ(read.names, (std::vector<std::string>{"Temperature", "Area"})) << cut;
    EXPECT_EQ(read.error->kind, ReadError::Truncated) << cut;
  }
}

TEST(ReadUnits, GivesPositionsNamesAndLimitsOfTheFirstMatchingCategory) {
  std::vector<CategoryRecord> categories = kThreeCategories;
  categories[2].units[1].minValue = -1;
  categories[2].units[1].maxValue = 5280;
  // A second category of the same name, placed after the first, must neither replace the first
  // one's units nor add to them: three units are expected below, not four.
  categories.push_back({"Length", {Unit("second length")}});
  const std::vector<std::byte> bytes = DataFileBytes(categories);
  const auto units = ReadUnits(files::MemorySource(bytes), "Length", 2);
  ASSERT_TRUE(units);
  ASSERT_EQ(units->size(), 3u);
  // The position is the byte offset of the unit's record in the file, the same value that
  // ReadConversionSet takes to find the source unit.
  EXPECT_EQ((*units)[1], (UnitEntry{test::UnitPosition(categories, 2, 1), "foot|feet", -1, 5280}));
  EXPECT_EQ(Names(*units), (std::vector<std::string>{"metre(s)", "foot|feet", "inch|inches"}));

  const auto set = ReadConversionSet(files::MemorySource(bytes), test::UnitPosition(categories, 2, 0), "Length");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->units.size(), 3u);
}

// Case and trailing spaces count. A name that matches nothing gives an empty list and no error, so
// a caller has to check for emptiness separately from failure.
TEST(ReadUnits, NamesCompareExactly) {
  const std::vector<std::byte> bytes = DataFileBytes(kThreeCategories);
  const files::MemorySource file(bytes);
  EXPECT_TRUE(ReadUnits(file, "length", 0)->empty());
  EXPECT_TRUE(ReadUnits(file, "Length ", 0)->empty());
  EXPECT_TRUE(ReadConversionSet(file, test::UnitPosition(kThreeCategories, 2, 0), "LENGTH")->units.empty());
}

TEST(ReadUnits, RefusesAListPositionBeyondTheCategoryCount) {
  // All five carry the name asked for, so a refusal can come only from the list position.
  // Positions count from 0: with five categories 4 is the last one accepted, and 5 is refused.
  std::vector<CategoryRecord> five(5, CategoryRecord{"Length", {Unit("metre(s)")}});
  const std::vector<std::byte> bytes = DataFileBytes(five);
  const auto units = ReadUnits(files::MemorySource(bytes), "Length", 5);
  ASSERT_FALSE(units);
  EXPECT_EQ(units.error().kind, ReadError::TooFewCategories);
  EXPECT_TRUE(ReadUnits(files::MemorySource(bytes), "Length", 4));
}

TEST(ReadUnits, StopsAtAPartialUnitRecordAndReportsTruncatedCategories) {
  const std::vector<std::byte> whole = DataFileBytes(kThreeCategories);
  // The unit count still says three, but only two whole unit records are left before the cut.
  const std::size_t cut = test::UnitPosition(kThreeCategories, 2, 2) + 50;  // inside the third unit
  const files::MemorySource file(whole.data(), cut);
  const auto units = ReadUnits(file, "Length", 2);
  // Unlike a truncated category walk, a partial unit record is no error here: the result succeeds
  // and holds the units that were read whole.
  ASSERT_TRUE(units);
  EXPECT_EQ(Names(*units), (std::vector<std::string>{"metre(s)", "foot|feet"}));

  // The source is the first unit, which lies before the cut, so its factor and offset can still be
  // read.
  const auto set = ReadConversionSet(file, test::UnitPosition(kThreeCategories, 2, 0), "Length");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->units.size(), 2u);

  // Walking past a category that the file no longer holds is Truncated for ReadUnits; ReadConversionSet
  // simply ends its walk.
  std::vector<std::byte> announced = whole;
  announced[kCategoryCountOffset] = std::byte{4};
  // List position 3 passes the check against the announced count of 4, so the error comes from the
  // walk, which finds no fourth record after Length.
  EXPECT_EQ(ReadUnits(files::MemorySource(announced), "Missing", 3).error().kind, ReadError::Truncated);
  const auto walked =
      ReadConversionSet(files::MemorySource(announced), test::UnitPosition(kThreeCategories, 0, 0), "Missing");
  // The source position is valid and no category matches, so the set succeeds without units.
  ASSERT_TRUE(walked);
  EXPECT_TRUE(walked->units.empty());
}

TEST(ReadUnits, LongestNamesAreReadWholeAndOversizedLengthsAreCapped) {
  const std::string category(99, 'c');
  const std::string unit(49, 'u');
  const std::vector<CategoryRecord> categories = {{category, {Unit(unit)}}};
  std::vector<std::byte> bytes = DataFileBytes(categories);
  EXPECT_EQ(ReadCategories(files::MemorySource(bytes)).names.front(), category);
  EXPECT_EQ(ReadUnits(files::MemorySource(bytes), category, 0)->front().name, unit);

  // A damaged length byte claims 255 characters: the field's own width bounds it.
  bytes[kHeaderSize] = std::byte{255};
  EXPECT_EQ(ReadCategories(files::MemorySource(bytes)).names.front(), category);
}

// The source is the second unit, so a read that always took the category's first unit would give
// an offset of 0 and fail here.
TEST(ReadConversionSet, ReadsTheSourceFactorAndOffsetAtItsPosition) {
  const std::vector<std::byte> bytes = DataFileBytes(kThreeCategories);
  const auto set =
      ReadConversionSet(files::MemorySource(bytes), test::UnitPosition(kThreeCategories, 0, 1), "Temperature");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->sourceFactor, 1.0);
  // The expected value is the float constant because the file's offset has float precision; the
  // double -273.15 is a slightly different number and would not compare equal.
  EXPECT_EQ(set->sourceOffset, -273.15f);
  // The list covers the whole category, the source unit included.
  ASSERT_EQ(set->units.size(), 2u);
  EXPECT_EQ(set->units[1], kThreeCategories[0].units[1]);
}

TEST(ReadConversionSet, RefusesFactorsThatWouldDivideByZero) {
  const float infinity = std::numeric_limits<float>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    double factor;
    float offset;
    std::size_t unit;  // 0: the source unit, 1: another unit of the category
  };
  const Case cases[] = {
      {"zero source factor", 0, 0, 0},     {"zero factor of another unit", 0, 0, 1},   {"NaN factor", nan, 0, 1},
      {"infinite offset", 1, infinity, 1}, {"infinite source factor", HUGE_VAL, 0, 0},
  };
  // Only one unit of Length is spoiled in each case while unit 0 stays the source, so a bad number
  // in a unit other than the source must also refuse the whole set.
  for (const Case& c : cases) {
    std::vector<CategoryRecord> categories = kThreeCategories;
    categories[2].units[c.unit].factor = c.factor;
    categories[2].units[c.unit].offset = c.offset;
    const std::vector<std::byte> bytes = DataFileBytes(categories);
    const auto set = ReadConversionSet(files::MemorySource(bytes), test::UnitPosition(categories, 2, 0), "Length");
    ASSERT_FALSE(set) << c.what;
    EXPECT_EQ(set.error().kind, ReadError::InvalidNumber) << c.what;
    EXPECT_EQ(set.error().message, "Invalid data file.  Please download an update.") << c.what;
  }
}

TEST(ReadConversionSet, ASourcePositionBeyondTheFileIsTruncated) {
  const std::vector<std::byte> bytes = DataFileBytes(kThreeCategories);
  // The file size is the first offset past the last byte. Length itself is intact, so the error
  // comes from reading the source unit alone.
  const auto set = ReadConversionSet(files::MemorySource(bytes), static_cast<std::uint32_t>(bytes.size()), "Length");
  ASSERT_FALSE(set);
  EXPECT_EQ(set.error().kind, ReadError::Truncated);
}

TEST(DataFileOnDisk, IsReadByWindowsFormPathAndOpenFailuresCarryTheSystemMessage) {
  const std::string path = test::WriteTemporaryFile("reader.kcd", DataFileBytes(kThreeCategories));
  const std::string windowsPath = files::ToWindowsPath(path);
  EXPECT_EQ(ReadCategories(windowsPath).names.size(), 3u);
  EXPECT_EQ(ReadUnits(windowsPath, "Length", 2)->size(), 3u);

  const std::string missing = windowsPath + ".missing";
  const CategoryNames read = ReadCategories(missing);
  ASSERT_TRUE(read.error);
  EXPECT_EQ(read.error->kind, ReadError::OpenFailed);
  // The message quotes the path in the Windows form the caller passed in, not the converted one,
  // followed by the system's text for a missing file.
  EXPECT_EQ(read.error->message, "Cannot open file \"" + missing + "\". No such file or directory.");
  EXPECT_EQ(ReadUnits(missing, "Length", 0).error().kind, ReadError::OpenFailed);
  // Offset 0 holds the header and no unit, but the open fails before the position matters.
  EXPECT_EQ(ReadConversionSet(missing, 0, "Length").error().kind, ReadError::OpenFailed);
  std::remove(path.c_str());
}

}  // namespace
}  // namespace kuc::data
