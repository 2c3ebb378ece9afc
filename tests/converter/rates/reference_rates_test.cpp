// A day's euro reference rates read from the banks' XML, and written into a data file with every other
// byte kept.
#include "converter/rates/reference_rates.h"

#include <gtest/gtest.h>

#include "converter/data/data_file.h"
#include "converter/data/data_file_image.h"
#include "converter/rates/rate_update.h"
#include "platform/base/byte_fields.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/rates_xml.h"

namespace kuc::rates {
namespace {

TEST(ReferenceRates, ReadsTheNewestDayOfTheBanksFile) {
  const std::string history =
      "<Envelope><Cube><Cube time=\"2026-12-21\"><Cube currency=\"USD\" rate=\"1.0412\"/>"
      "<Cube currency=\"JPY\" rate=\"161.87\"/></Cube><Cube time=\"2026-12-18\">"
      "<Cube currency=\"USD\" rate=\"1.0399\"/></Cube></Cube></Envelope>";
  const Result<ReferenceRates, std::string> rates = ParseReferenceRates(history);
  ASSERT_TRUE(rates) << rates.error();
  EXPECT_EQ(rates->date, "2026-12-21");
  EXPECT_EQ(rates->dayNumber, 46377.0);
  EXPECT_EQ(rates->perEuro.at("USD"), 1.0412);
  EXPECT_EQ(rates->perEuro.at("JPY"), 161.87);
}

std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

TEST(ReferenceRates, RefusesWhatIsNotADaysRates) {
  const struct {
    std::string text, message;
  } cases[] = {
      {"", "not an XML file of reference rates"},
      {"USD,1.0412\nJPY,161.87\n", "not an XML file of reference rates"},
      {"<Cube><Cube time='2026-12-21'><Cube currency='USD' rate='1.04'/></Cube>", "not an XML file"},
      {"<Envelope><Cube/></Envelope>", "no dated rates"},
      {test::ShortRatesXml("<Cube currency='USD' rate='1,0412'/>"),
       "the rate of USD, \"1,0412\", is not a positive normal number"},
      {test::ShortRatesXml("<Cube currency='USD' rate='-1'/>"),
       "the rate of USD, \"-1\", is not a positive normal number"},
      {test::ShortRatesXml("<Cube currency='USD' rate='0'/>"), "is not a positive normal number"},
      {test::ShortRatesXml("<Cube currency='USD' rate='1e999'/>"), "is not a positive normal number"},
      {test::ShortRatesXml("<Cube currency='USD' rate='nan'/>"), "is not a positive normal number"},
      // A subnormal rate has lost its precision: rebased on it, 0.85 pounds to the euro would make a pound a dollar.
      {test::ShortRatesXml("<Cube currency='USD' rate='4.9e-324'/><Cube currency='GBP' rate='0.85'/>"),
       "the rate of USD, \"4.9e-324\", is not a positive normal number"},
      {test::ShortRatesXml("<Cube currency='USD' rate='2e-308'/>"), "is not a positive normal number"},
      {test::ShortRatesXml("<Cube currency='USD' rate='1.04'/>", "2026-02-30"),
       "the rates' date \"2026-02-30\" is not a date"},
      {test::ShortRatesXml("<Cube currency='USD' rate='1.04'/>", "21.12.2026"), "is not a date"},
      {test::ShortRatesXml("<Cube currency='USD' rate='1.04'/>", "0000-01-01"), "is not a date"},
      {test::ShortRatesXml("<Cube currency='usd' rate='1.04'/>"), "\"usd\" is not a currency code"},
      {test::ShortRatesXml("<Cube currency='USD' rate='1.25'/><Cube currency='GBP' rate='0.8'/>"
                           "<Cube currency='USD' rate='2.5'/>"),
       "the rate of USD is given twice for 2026-12-21"},
      {test::ShortRatesXml(""), "no rates for 2026-12-21"},
      {"<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><Cube><Cube time='2026-12-21'>"
       "<Cube currency='USD' rate='&e;'/></Cube></Cube>",
       ""},
      // The banks' files declare no entities; one 4000-character entity used 20000 times would take a
      // 64 KB file to half a gigabyte.
      {"<!DOCTYPE r [<!ENTITY a \"" + std::string(4000, 'x') +
           "\">]><Cube><Cube time='2026-12-21'>"
           "<Cube currency='USD' rate='" +
           Repeated("&a;", 20000) + "'/></Cube></Cube>",
       "a document type declaration"},
  };
  for (const auto& c : cases) {
    const Result<ReferenceRates, std::string> rates = ParseReferenceRates(c.text);
    ASSERT_FALSE(rates) << c.text;
    EXPECT_NE(rates.error().find(c.message), std::string::npos) << c.text << "\n -> " << rates.error();
  }
}

// An element with more than a handful of attributes, and a file beyond the limit, are refused before the
// XML is parsed at all (one element of 200,000 attributes once took an XML reader 102 seconds).
TEST(ReferenceRates, RefusesCrowdedElementsAndHugeFilesBeforeParsing) {
  std::string crowded = "<Cube";
  for (int i = 0; i < 200000; ++i) crowded += " a" + std::to_string(i) + "='1'";
  crowded += "/>";
  const std::string nine = "<Cube currency='USD' rate='1.04' a='1' b='2' c='3' d='4' e='5' f='6' g='7'/>";
  const std::string eight = "<Cube currency='USD' rate='1.04' a='=' b=\"==\" c='3' d='4' e='5' f='6'/>";
  const struct {
    std::string text, message;
  } refused[] = {
      {test::ShortRatesXml(crowded), "an element with more than 8 attributes has no place in the rates (line 5)"},
      {test::ShortRatesXml(nine), "an element with more than 8 attributes has no place in the rates (line 5)"},
      {"<x\na='1'\nb='1' c='1' d='1' e='1' f='1' g='1' h='1' i='1'>", "(line 1)"},
      {std::string(kLargestRatesFile + 1, ' '), "the rates file is larger than 16 MB"},
  };
  for (const auto& c : refused) {
    const Result<ReferenceRates, std::string> rates = ParseReferenceRates(c.text);
    ASSERT_FALSE(rates) << c.text.substr(0, 200);
    EXPECT_NE(rates.error().find(c.message), std::string::npos) << rates.error();
  }
  // Eight attributes (signs inside quoted values do not count), and signs in a comment, a CDATA section
  // or a processing instruction, are no crowd.
  const std::string passedOver =
      "<!-- a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9 --><?pi a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9?>"
      "<![CDATA[ a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9 ]]>";
  for (const std::string& text :
       {test::ShortRatesXml(eight), test::ShortRatesXml("<Cube currency='USD' rate='1.04'/>" + passedOver)}) {
    const Result<ReferenceRates, std::string> rates = ParseReferenceRates(text);
    ASSERT_TRUE(rates) << rates.error();
    EXPECT_EQ(rates->perEuro.at("USD"), 1.04);
  }
}

using test::Unit;

// A data file of three categories, the second one Currency.
std::vector<std::byte> SmallDataFile() {
  return test::DataFileBytes({
      {"Length", {Unit("metre(s)", 1), Unit("foot|feet", 0.3048)}},
      {"Currency",
       {Unit("US dollar(s)", 1), Unit("euro(s)", 0.99), Unit("Japanese yen", 0.0071), Unit("Vatican lira", 0.0005)}},
      {"Mass", {Unit("kilogram(s)", 1)}},
  });
}

const std::map<std::string, std::string> kCodes = {
    {"US dollar(s)", "USD"}, {"euro(s)", "EUR"}, {"Japanese yen", "JPY"}, {"Vatican lira", "VAL"}};

TEST(RateUpdate, RewritesTheListedCurrenciesAndTheDateOnly) {
  const std::vector<std::byte> before = SmallDataFile();
  const Result<ReferenceRates, std::string> rates =
      ParseReferenceRates(test::ShortRatesXml("<Cube currency='USD' rate='1.25'/><Cube currency='JPY' rate='125'/>"));
  ASSERT_TRUE(rates);
  const Result<RateUpdate, std::string> update = ApplyRates(before, *rates, kCodes);
  ASSERT_TRUE(update) << update.error();
  EXPECT_EQ(update->unlisted, std::vector<std::string>{"Vatican lira"});

  const auto image = data::DecodeDataFile(files::MemorySource(update->file.data(), update->file.size()));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->updated, 46377.0);
  const std::vector<data::UnitRecord>& currency = image->categories[1].units;
  EXPECT_EQ(currency[0].factor, 1.0);     // the standard unit stays 1
  EXPECT_EQ(currency[1].factor, 1.25);    // one euro buys 1.25 dollars
  EXPECT_EQ(currency[2].factor, 0.01);    // 125 yen to the euro: a yen is a hundredth of a dollar
  EXPECT_EQ(currency[3].factor, 0.0005);  // not listed: kept

  // Only the Updated field and the two changed factors differ, byte for byte.
  ASSERT_EQ(update->file.size(), before.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (update->file[i] == before[i]) continue;
    ++differing;
    const bool inUpdated = i >= data::kUpdatedOffset && i < data::kUpdatedOffset + 8;
    const std::size_t unitsStart =
        data::kHeaderSize + data::kCategoryRecordSize + 2 * data::kUnitRecordSize + data::kCategoryRecordSize;
    const bool inAFactor = i >= unitsStart && (i - unitsStart) % data::kUnitRecordSize >= data::kFactorOffset &&
                           (i - unitsStart) % data::kUnitRecordSize < data::kFactorOffset + 8;
    EXPECT_TRUE(inUpdated || inAFactor) << "byte " << i;
  }
  EXPECT_GT(differing, 0u);
}

TEST(RateUpdate, NeedsTheStandardCurrencysRateAndAWholeFile) {
  const Result<ReferenceRates, std::string> noDollar =
      ParseReferenceRates(test::ShortRatesXml("<Cube currency='JPY' rate='125'/>"));
  ASSERT_TRUE(noDollar);
  const Result<RateUpdate, std::string> update = ApplyRates(SmallDataFile(), *noDollar, kCodes);
  ASSERT_FALSE(update);
  EXPECT_EQ(update.error(), "the rates do not list USD, the standard currency");

  // Rates that are each a normal number, but rebased on the standard currency give a factor beyond the
  // range the converter's update takes (1e-300 to 1e300), at either end.
  const struct {
    const char* cubes;
    const char* message;
  } outOfRange[] = {
      {"<Cube currency='USD' rate='1.25'/><Cube currency='JPY' rate='1e-301'/>",
       "the rate of JPY gives \"Japanese yen\" a factor outside the converter's range (1e-300 to 1e+300)"},
      {"<Cube currency='USD' rate='1e-160'/><Cube currency='JPY' rate='1e160'/>",
       "the rate of JPY gives \"Japanese yen\" a factor outside the converter's range (1e-300 to 1e+300)"},
      {"<Cube currency='USD' rate='1e-301'/>",
       "the rate of EUR gives \"euro(s)\" a factor outside the converter's range (1e-300 to 1e+300)"},
  };
  for (const auto& c : outOfRange) {
    const Result<ReferenceRates, std::string> rates = ParseReferenceRates(test::ShortRatesXml(c.cubes));
    ASSERT_TRUE(rates) << c.cubes;
    const Result<RateUpdate, std::string> applied = ApplyRates(SmallDataFile(), *rates, kCodes);
    ASSERT_FALSE(applied) << c.cubes;
    EXPECT_EQ(applied.error(), c.message);
  }

  std::vector<std::byte> cut = SmallDataFile();
  cut.resize(cut.size() - 1);
  const Result<RateUpdate, std::string> fromCut = ApplyRates(cut, *noDollar, kCodes);
  ASSERT_FALSE(fromCut);
  EXPECT_NE(fromCut.error().find("not a whole conversion data file"), std::string::npos);
}

}  // namespace
}  // namespace kuc::rates
