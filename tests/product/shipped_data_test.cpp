// The conversion data that ships with the product: what it covers, that the shipped file is its source
// compiled, and that every unit agrees with GNU units, the reference its factors were checked against.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include "converter/data/data_file_image.h"
#include "converter/data/engine.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/file_contents.h"
#include "tests/support/process.h"
#include "tools/kcd/source_text.h"

namespace kuc {
namespace {

class ShippedData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const Result<kcd::DataSource, std::string> parsed =
        kcd::ParseSource(test::ReadText(KUC_DATA_SOURCE), KUC_DATA_SOURCE);
    ASSERT_TRUE(parsed) << parsed.error();
    source_ = new kcd::DataSource(*parsed);
  }
  static void TearDownTestSuite() { delete source_; }

  static const kcd::DataSource& Source() { return *source_; }

 private:
  static inline kcd::DataSource* source_ = nullptr;
};

TEST_F(ShippedData, CoversTheCategoriesUsersLookFor) {
  std::set<std::string> names;
  std::size_t units = 0;
  for (const kcd::SourceCategory& category : Source().categories) {
    names.insert(category.name);
    units += category.units.size();
  }
  for (const char* wanted :
       {"Length", "Area", "Volume", "Mass", "Temperature", "Time", "Speed", "Pressure", "Energy", "Power", "Force",
        "Angle", "Data storage", "Density", "Frequency", "Cooking measures", "Currency"}) {
    EXPECT_TRUE(names.contains(wanted)) << wanted;
  }
  for (const char* wanted :
       {"Data rate", "Electric current", "Voltage", "Resistance", "Electric charge", "Capacitance", "Inductance",
        "Magnetic flux density", "Illuminance", "Luminance", "Radioactivity", "Absorbed dose", "Equivalent dose",
        "Dynamic viscosity", "Kinematic viscosity", "Fuel consumption", "Fuel economy"}) {
    EXPECT_TRUE(names.contains(wanted)) << wanted;
  }
  for (const char* wanted :
       {"Angular velocity", "Angular acceleration", "Luminous flux", "Thermal conductivity", "Specific heat capacity",
        "Heat transfer coefficient", "Energy density", "Molar concentration", "Wavenumber", "Momentum", "Typography",
        "Solid angle", "Temperature difference", "Proportion"}) {
    EXPECT_TRUE(names.contains(wanted)) << wanted;
  }
  EXPECT_GE(names.size(), 60u);
  EXPECT_GE(units, 1000u);
  EXPECT_EQ(Source().updated, 44809.0);  // 2022-09-05, the date of the currency rates
}

TEST_F(ShippedData, CompoundUnitsAreThere) {
  std::set<std::string> patterns;
  for (const kcd::SourceCategory& category : Source().categories) {
    for (const kcd::SourceUnit& unit : category.units) {
      if (unit.record.pattern.find('~') != std::string::npos) patterns.insert(unit.record.pattern);
    }
  }
  for (const char* wanted : {"~ ft # in", "~ st # lb", "~ lb # oz", "~ h # min", "~\xB0 #'"}) {
    EXPECT_TRUE(patterns.contains(wanted)) << wanted;
  }
}

TEST_F(ShippedData, TheShippedFileIsTheSourceCompiledAndDumpsBackToIt) {
  const std::string shipped = test::ReadText(KUC_SHIPPED_DATA_FILE);
  const auto built = data::EncodeDataFile(kcd::ToImage(Source()));
  ASSERT_TRUE(built);
  ASSERT_EQ(shipped.size(), built->size());
  EXPECT_EQ(std::memcmp(shipped.data(), built->data(), shipped.size()), 0);

  const auto image = data::DecodeDataFile(files::MemorySource(shipped.data(), shipped.size()));
  ASSERT_TRUE(image);
  const Result<kcd::DataSource, std::string> again = kcd::ParseSource(kcd::DumpSource(*image), "dump");
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(*data::EncodeDataFile(kcd::ToImage(*again)), *built);
}

TEST_F(ShippedData, LimitsKeepReadingsPossible) {
  for (const kcd::SourceCategory& category : Source().categories) {
    for (const kcd::SourceUnit& unit : category.units) {
      const data::UnitRecord& r = unit.record;
      if (r.minValue == r.maxValue) continue;
      // The field allows MinValue + 1 to MaxValue - 1; a limit of 0 is no limit on its side.
      const double lowest = r.minValue != 0 ? r.minValue + 1.0 : -HUGE_VAL;
      if (category.name == "Temperature") {
        const auto kelvin = [&](double v) { return (v - r.offset) * r.factor + 273.1500244140625; };
        EXPECT_GE(kelvin(lowest), 0.0) << r.name;
        EXPECT_LT(kelvin(lowest - 1), 0.0) << r.name;  // and the field reaches down to within a step of it
      } else {
        EXPECT_EQ(lowest, 0.0) << r.name;
      }
    }
  }
}

// One conversion to ask GNU units: v of the unit, in the category's first unit.
struct Query {
  std::string category, unit, have, want;
  long double ours = 0;
  bool shifted = false;  // a scale with an offset: the offset is held in 32 bits
};

std::string GnuQuantity(const std::string& expression, double value) {
  char number[32];
  std::snprintf(number, sizeof number, "%.17g", value);
  if (expression.ends_with("()")) return expression.substr(0, expression.size() - 2) + "(" + number + ")";
  return std::string(number) + " (" + expression + ")";
}

std::string GnuTarget(const std::string& expression) {
  return expression.ends_with("()") ? expression.substr(0, expression.size() - 2) : "(" + expression + ")";
}

std::vector<Query> Queries(const kcd::DataSource& source) {
  std::vector<Query> queries;
  for (const kcd::SourceCategory& category : source.categories) {
    if (category.name == "Currency" || category.units.empty()) continue;
    const kcd::SourceUnit& reference = category.units.front();
    for (const kcd::SourceUnit& unit : category.units) {
      // 100, or the highest reading the unit's field allows when that is lower (the gas mark's 10).
      const double high = unit.record.maxValue != unit.record.minValue && unit.record.maxValue != 0
                              ? std::min(100.0, unit.record.maxValue - 1.0)
                              : 100.0;
      for (const double value : {1.0, high}) {
        Query query{category.name, unit.record.name, GnuQuantity(unit.gnuUnits, value), GnuTarget(reference.gnuUnits)};
        const long double s = data::StandardNumber(value, unit.record.factor, unit.record.offset);
        query.ours = data::UnitValue(s, reference.record.factor, reference.record.offset);
        query.shifted = unit.record.offset != 0 || reference.record.offset != 0;
        queries.push_back(query);
      }
    }
  }
  return queries;
}

std::optional<long double> Number(const std::string& text) {
  char* end = nullptr;
  const long double value = std::strtold(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

// GNU units' answer to every query: one run for all of them, and one run a query when that run's output
// does not line up (a query it cannot answer makes it ask again).
std::vector<std::string> AskGnuUnits(const std::vector<Query>& queries) {
  std::string input;
  for (const Query& query : queries) input += query.have + "\n" + query.want + "\n";
  const test::ProcessResult batch = test::RunProcess("/usr/bin/units", {"-t", "-d", "15"}, input);
  std::vector<std::string> answers;
  for (std::size_t start = 0; start < batch.out.size();) {
    const std::size_t end = batch.out.find('\n', start);
    answers.push_back(batch.out.substr(start, end - start));
    start = end == std::string::npos ? batch.out.size() : end + 1;
  }
  bool lined = answers.size() == queries.size();
  for (const std::string& answer : answers) lined = lined && Number(answer);
  if (lined) return answers;
  answers.clear();
  for (const Query& query : queries) {
    const test::ProcessResult one = test::RunProcess("/usr/bin/units", {"-t", "-d", "15", query.have, query.want});
    answers.push_back(one.out.substr(0, one.out.find('\n')) + one.err);
  }
  return answers;
}

TEST_F(ShippedData, EveryUnitAgreesWithGnuUnits) {
  for (const kcd::SourceCategory& category : Source().categories) {
    if (category.name == "Currency") continue;
    for (const kcd::SourceUnit& unit : category.units) {
      EXPECT_FALSE(unit.gnuUnits.empty()) << category.name << ": " << unit.record.name << " has no units expression";
    }
  }
  const std::vector<Query> queries = Queries(Source());
  const std::vector<std::string> answers = AskGnuUnits(queries);
  ASSERT_EQ(answers.size(), queries.size()) << "is GNU units (package units) installed?";
  for (std::size_t i = 0; i < queries.size(); ++i) {
    const Query& query = queries[i];
    const std::optional<long double> gnu = Number(answers[i]);
    ASSERT_TRUE(gnu) << query.unit << ": units '" << query.have << "' '" << query.want << "' says " << answers[i];
    // GNU units prints 15 significant digits; 1e-12 relative is well above that. A shifted scale's
    // offset is held as a 32-bit float, good to 2e-6 of a degree.
    const long double tolerance = 1e-12L * std::fabs(*gnu) + (query.shifted ? 2e-6L : 0.0L);
    EXPECT_LE(std::fabs(query.ours - *gnu), tolerance)
        << query.category << ": " << query.unit << ": units '" << query.have << "' '" << query.want << "' gives "
        << answers[i] << ", the data file " << static_cast<double>(query.ours);
  }
}

// The factor of a shifted scale is exact all the same: the difference of two readings agrees to 1e-12.
TEST_F(ShippedData, ShiftedScalesHaveExactDegrees) {
  const std::vector<Query> queries = Queries(Source());
  const std::vector<std::string> answers = AskGnuUnits(queries);
  ASSERT_EQ(answers.size(), queries.size());
  for (std::size_t i = 0; i + 1 < queries.size(); i += 2) {
    if (!queries[i].shifted) continue;
    const long double gnu = *Number(answers[i + 1]) - *Number(answers[i]);
    const long double ours = queries[i + 1].ours - queries[i].ours;
    EXPECT_LE(std::fabs(ours - gnu), 1e-12L * std::fabs(gnu)) << queries[i].unit;
  }
}

// Reciprocal categories hold the same quantity inverted: a quantity's standard number in one times its
// standard number in the other is their product, so GNU units finds product x (standard unit of one) x
// (standard unit of the other) to be exactly 1 (100 x L/(100 km) x km/L).
TEST_F(ShippedData, ReciprocalCategoriesMultiplyToTheirProduct) {
  const auto standardOf = [](const kcd::SourceCategory& category) {
    const auto standard = std::find_if(category.units.begin(), category.units.end(),
                                       [](const kcd::SourceUnit& unit) { return unit.record.factor == 1; });
    return standard == category.units.end() ? std::string() : standard->gnuUnits;
  };
  std::size_t pairs = 0;
  for (const kcd::SourceCategory& category : Source().categories) {
    if (category.reciprocal.empty()) continue;
    const auto other = std::find_if(Source().categories.begin(), Source().categories.end(),
                                    [&](const kcd::SourceCategory& c) { return c.name == category.reciprocal; });
    ASSERT_NE(other, Source().categories.end());
    char product[32];
    std::snprintf(product, sizeof product, "%.17g", category.reciprocalProduct);
    const std::string expression =
        std::string(product) + " (" + standardOf(category) + ") (" + standardOf(*other) + ")";
    const test::ProcessResult answer = test::RunProcess("/usr/bin/units", {"-t", "-d", "15", expression, "1"});
    const std::optional<long double> one = Number(answer.out.substr(0, answer.out.find('\n')));
    ASSERT_TRUE(one) << expression << ": " << answer.out << answer.err;
    EXPECT_NEAR(static_cast<double>(*one), 1.0, 1e-14) << expression;
    ++pairs;
  }
  EXPECT_EQ(pairs, 2u);  // fuel consumption and fuel economy, each naming the other
}

}  // namespace
}  // namespace kuc
