// The check a downloaded data file passes before it may replace datafile.kcd.
#include <gtest/gtest.h>

#include <limits>

#include "support/data_file_builder.h"
#include "support/update_fixture.h"
#include "update/payload_check.h"

namespace kuc::update {
namespace {

using test::AsBytes;
using test::DataFileBytes;
using test::Unit;

TEST(PayloadCheck, TakesWholeDataFilesThatCanBeConvertedWith) {
  std::vector<std::byte> older = DataFileBytes({{"Length", {Unit("metre(s)")}}});
  older[13] = std::byte{'0'};
  older[14] = std::byte{'z'};
  std::vector<std::byte> trailing = DataFileBytes({{"Length", {Unit("metre(s)")}}});
  trailing.push_back(std::byte{0});
  const std::vector<std::vector<std::byte>> good = {
      DataFileBytes({}), test::NewDataFile(), older, trailing, DataFileBytes({{"Empty", {}}}),
      DataFileBytes({{"Heat", {Unit("kelvin"), Unit("degree(s) Celsius", 1, -273.15f)}}})};
  for (const auto& payload : good) EXPECT_TRUE(CheckPayload(payload));
}

TEST(PayloadCheck, RefusesWhatTheConverterCouldNotUse) {
  std::vector<std::byte> later = DataFileBytes({});
  later[14] = std::byte{'b'};
  std::vector<std::byte> lastUnitCut = test::NewDataFile();
  lastUnitCut.pop_back();
  std::vector<std::byte> headerCut = DataFileBytes({});
  headerCut.pop_back();
  std::vector<std::byte> moreAnnounced = DataFileBytes({{"Length", {Unit("metre(s)")}}});
  moreAnnounced[23] = std::byte{2};
  struct Case {
    const char* what;
    std::vector<std::byte> payload;
    std::string problem;
  };
  const Case cases[] = {
      {"nothing", {}, "the payload does not begin with \"KUnitConvData\""},
      {"4 bytes", AsBytes("1234"), "the payload does not begin with \"KUnitConvData\""},
      {"an HTML page", AsBytes("<html><body>Moved</body></html>"), "the payload does not begin with \"KUnitConvData\""},
      {"a later version", later, "the payload is a data file of a later version than \"1a\""},
      {"a header cut short", headerCut, "the payload ends inside a record"},
      {"a unit cut short", lastUnitCut, "the payload ends inside a record"},
      {"a category announced and missing", moreAnnounced, "the payload ends inside a record"},
      {"a factor of 0", DataFileBytes({{"Length", {Unit("metre(s)"), Unit("nothing", 0)}}}),
       "category \"Length\", unit \"nothing\": the factor is 0 or not a finite number, or the offset is not a finite number"},
      {"an infinite factor", DataFileBytes({{"L", {Unit("u", std::numeric_limits<double>::infinity())}}}),
       "category \"L\", unit \"u\": the factor is 0 or not a finite number, or the offset is not a finite number"},
      {"an offset that is no number", DataFileBytes({{"L", {Unit("u", 1, std::numeric_limits<float>::quiet_NaN())}}}),
       "category \"L\", unit \"u\": the factor is 0 or not a finite number, or the offset is not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Result<bool, std::string> checked = CheckPayload(c.payload);
    ASSERT_FALSE(checked);
    EXPECT_EQ(checked.error(), c.problem);
  }
}

}  // namespace
}  // namespace kuc::update
