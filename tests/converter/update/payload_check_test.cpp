// The check a downloaded data file passes before it may replace datafile.kcd.
#include "converter/update/payload_check.h"

#include <gtest/gtest.h>

#include <limits>

#include "converter/data/data_file_image.h"
#include "tests/converter/update/support/update_fixture.h"
#include "tests/support/data_file_builder.h"

namespace kuc::update {
namespace {

using test::AsBytes;
using test::DataFileBytes;
using test::Unit;

// A data file of one unit, updated on the given day number.
std::vector<std::byte> DatedDataFile(double updated) {
  data::DataFileImage image;
  // Day 0 is 30 December 1899 and the fraction is the time of day, so -693593 is 1 January of year
  // 1 and 2958465.999 falls late on 31 December 9999.
  image.updated = updated;
  image.categories = {{"Length", {Unit("metre(s)")}}};
  // Dates such as NaN and 1e308 have to get through the encoder too, so that in the tests below it
  // is CheckPayload that refuses them.
  return *data::EncodeDataFile(image);
}

TEST(PayloadCheck, TakesWholeDataFilesThatCanBeConvertedWith) {
  std::vector<std::byte> older = DataFileBytes({{"Length", {Unit("metre(s)")}}});
  // The 13 letters of KUnitConvData fill bytes 0 to 12, so bytes 13 and 14 are the version. Here
  // "1a" becomes "0z", which counts as earlier because the first character decides, though z comes
  // after a.
  older[13] = std::byte{'0'};
  older[14] = std::byte{'z'};
  std::vector<std::byte> trailing = DataFileBytes({{"Length", {Unit("metre(s)")}}});
  // A byte left over after the last announced record does not count against the file.
  trailing.push_back(std::byte{0});
  // The factors 1e-300 and 1e300 are themselves allowed, and an offset may be as large as a finite
  // float gets. Literals are split after \xB0 because a hexadecimal escape takes in the hex digits
  // that follow, and the C would become part of it.
  const std::vector<std::vector<std::byte>> good = {
      test::NewDataFile(), older, trailing,
      DataFileBytes({{"Heat", {Unit("kelvin"), Unit("degree(s) Celsius", 1, -273.15f)}}}),
      DataFileBytes(
          {{"Edges",
            {Unit("smallest", 1e-300), Unit("largest", 1e300), Unit("far", 1, std::numeric_limits<float>::max())}}}),
      DatedDataFile(-693593), DatedDataFile(2958465.999),
      // Windows-1252 letters and signs above the control characters are text like any other.
      DataFileBytes({{"Temp\xE9rature ~ \x80",
                      {Unit("degr\xE9(s) \xB0"
                            "C",
                            1, 0,
                            "@ \xB0"
                            "C")}}})};
  for (const auto& payload : good) EXPECT_TRUE(CheckPayload(payload));
}

TEST(PayloadCheck, RefusesWhatTheConverterCouldNotUse) {
  std::vector<std::byte> later = DataFileBytes({});
  // Only the second version character changes, giving "1b". The file has no category either, yet
  // the version is what gets reported, so it must be tested before the contents.
  later[14] = std::byte{'b'};
  std::vector<std::byte> lastUnitCut = test::NewDataFile();
  lastUnitCut.pop_back();
  std::vector<std::byte> headerCut = DataFileBytes({});
  // With no categories the file is nothing but its header, so dropping one byte cuts the header
  // itself. Left whole, the same bytes give "the data file holds no category" instead.
  headerCut.pop_back();
  std::vector<std::byte> moreAnnounced = DataFileBytes({{"Length", {Unit("metre(s)")}}});
  // Magic, version and an 8-byte date take 13 + 2 + 8 = 23 bytes, so byte 23 starts the category
  // count. Set to 2 with one category present, it makes the reader look for a second record where
  // the bytes end.
  moreAnnounced[23] = std::byte{2};
  struct Case {
    const char* what;
    std::vector<std::byte> payload;
    std::string problem;
  };
  // Some rows put a good unit or category ahead of the bad one, which shows that the check goes on
  // past the first. Messages quote names with control characters escaped, so the report does not
  // carry them to a window itself. The name with a NUL is built with an explicit length of 3,
  // since a plain literal would end after the u.
  const Case cases[] = {
      {"nothing", {}, "the payload does not begin with \"KUnitConvData\""},
      {"4 bytes", AsBytes("1234"), "the payload does not begin with \"KUnitConvData\""},
      {"an HTML page", AsBytes("<html><body>Moved</body></html>"), "the payload does not begin with \"KUnitConvData\""},
      {"a later version", later, "the payload is a data file of a later version than \"1a\""},
      {"a header cut short", headerCut, "the payload ends inside a record"},
      {"a unit cut short", lastUnitCut, "the payload ends inside a record"},
      {"a category announced and missing", moreAnnounced, "the payload ends inside a record"},
      {"a factor of 0", DataFileBytes({{"Length", {Unit("metre(s)"), Unit("nothing", 0)}}}),
       "category \"Length\", unit \"nothing\": the factor 0 is not a positive number from 1e-300 to 1e+300"},
      {"an infinite factor", DataFileBytes({{"L", {Unit("u", std::numeric_limits<double>::infinity())}}}),
       "category \"L\", unit \"u\": the factor inf is not a positive number from 1e-300 to 1e+300"},
      {"a factor of 1e308", DataFileBytes({{"L", {Unit("u", 1e308)}}}),
       "category \"L\", unit \"u\": the factor 1e+308 is not a positive number from 1e-300 to 1e+300"},
      {"a subnormal factor", DataFileBytes({{"L", {Unit("u", 5e-324)}}}),
       "category \"L\", unit \"u\": the factor 5e-324 is not a positive number from 1e-300 to 1e+300"},
      {"a factor just below the range", DataFileBytes({{"L", {Unit("u", 9.9e-301)}}}),
       "category \"L\", unit \"u\": the factor 9.9e-301 is not a positive number from 1e-300 to 1e+300"},
      {"a negative factor", DataFileBytes({{"L", {Unit("u"), Unit("v", -1)}}}),
       "category \"L\", unit \"v\": the factor -1 is not a positive number from 1e-300 to 1e+300"},
      {"a factor that is no number", DataFileBytes({{"L", {Unit("u", std::numeric_limits<double>::quiet_NaN())}}}),
       "category \"L\", unit \"u\": the factor nan is not a positive number from 1e-300 to 1e+300"},
      {"an offset that is no number", DataFileBytes({{"L", {Unit("u", 1, std::numeric_limits<float>::quiet_NaN())}}}),
       "category \"L\", unit \"u\": the offset nan is not a finite number"},
      {"an infinite offset", DataFileBytes({{"L", {Unit("u", 1, -std::numeric_limits<float>::infinity())}}}),
       "category \"L\", unit \"u\": the offset -inf is not a finite number"},
      {"a category with no unit", DataFileBytes({{"Length", {Unit("metre(s)")}}, {"Empty", {}}}),
       "category \"Empty\" holds no unit"},
      {"no category", DataFileBytes({}), "the data file holds no category"},
      // Names that would forge what a window or a terminal shows: escapes, bells, line breaks, DEL.
      {"an escape in a category name", DataFileBytes({{"Len\x1B[2Jgth", {Unit("metre(s)")}}}),
       "category \"Len\\x1B[2Jgth\": its name holds the control character \\x1B"},
      {"DEL in a category name", DataFileBytes({{"L\x7F", {Unit("metre(s)")}}}),
       "category \"L\\x7F\": its name holds the control character \\x7F"},
      {"a line feed in a unit name", DataFileBytes({{"Length", {Unit("metre(s)"), Unit("fo\not", 0.3048)}}}),
       "category \"Length\", unit \"fo\\not\": its name holds the control character \\n"},
      {"a bell in a unit name", DataFileBytes({{"L", {Unit("u\x07")}}}),
       "category \"L\", unit \"u\\x07\": its name holds the control character \\x07"},
      {"a NUL in a unit name", DataFileBytes({{"L", {Unit(std::string("u\0v", 3))}}}),
       "category \"L\", unit \"u\\0v\": its name holds the control character \\0"},
      {"a carriage return in a pattern", DataFileBytes({{"L", {Unit("u", 1, 0, "@\r# forged")}}}),
       "category \"L\", unit \"u\": its pattern holds the control character \\r"},
      {"a tab in a pattern", DataFileBytes({{"L", {Unit("u", 1, 0, "\t@")}}}),
       "category \"L\", unit \"u\": its pattern holds the control character \\t"},
      {"the unit separator", DataFileBytes({{"L", {Unit("u\x1F")}}}),
       "category \"L\", unit \"u\\x1F\": its name holds the control character \\x1F"},
      {"a date that is no number", DatedDataFile(std::numeric_limits<double>::quiet_NaN()),
       "the update date nan is not a day of the years 1 to 9999"},
      {"a date of 1e308", DatedDataFile(1e308), "the update date 1e+308 is not a day of the years 1 to 9999"},
      {"the day before 1 January 1", DatedDataFile(-693594),
       "the update date -693594 is not a day of the years 1 to 9999"},
      {"1 January 10000", DatedDataFile(2958466), "the update date 2958466 is not a day of the years 1 to 9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<bool, std::string> checked = CheckPayload(c.payload);
    // The result is false when it holds an error. This has to be asserted before error() is read,
    // and it ends the whole test at the first payload that is wrongly accepted.
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error(), c.problem);
  }
}

}  // namespace
}  // namespace kuc::update
