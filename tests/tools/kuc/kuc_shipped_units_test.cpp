// Every unit of the shipped data as kuc's short form finds it: by its name in either form, by the symbol
// in its name's brackets and by each of its aliases. A text finds that unit and no other, except a unit
// of the same name in another category (the cooking measures' litre is the volumes' litre) and the few
// texts that are two units' in everyday use ("rad", "rpm"), which kuc lists for the user to choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "data/wording.h"
#include "files/buffered_source.h"
#include "files/read_only_file.h"
#include "source_text.h"
#include "unit_lookup.h"

namespace kuc {
namespace {

using tool::KnownUnit;

// Texts that name two units of different names: each is either one's, by the user's choice.
const std::map<std::string, std::set<std::string>> kSharedTexts = {
    {"rad", {"radian(s)", "rad(s)"}},          // the radian's symbol, the old unit of absorbed dose
    {"rpm", {"rpm", "revolution(s)/minute"}},  // a rotation as a frequency and as an angular velocity
};

class ShippedUnits : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::OpenLinuxPath(KUC_SHIPPED_DATA_FILE);
    ASSERT_TRUE(file) << file.error();
    const files::BufferedSource buffered(*file);
    auto read = tool::ReadAllUnits(buffered);
    ASSERT_TRUE(read) << read.error().message;
    units_ = new std::vector<KnownUnit>(std::move(*read));
  }
  static void TearDownTestSuite() { delete units_; }
  static const std::vector<KnownUnit>& Units() { return *units_; }

  // The units the text finds at kuc's best rank.
  static std::vector<std::size_t> Found(std::string_view typed) {
    const std::vector<tool::UnitMatch> matches = tool::MatchUnits(Units(), tool::ShippedAliases(), typed);
    std::vector<std::size_t> best;
    for (const tool::UnitMatch& match : matches) {
      if (match.rank == matches.front().rank) best.push_back(match.unit);
    }
    return best;
  }

 private:
  static inline std::vector<KnownUnit>* units_ = nullptr;
};

// The texts of one unit a user may type, each with what it is.
std::vector<std::pair<std::string, std::string>> TextsOf(const KnownUnit& unit) {
  std::vector<std::pair<std::string, std::string>> texts = {{data::Plural(unit.entry.name, 1), "name"},
                                                            {data::Plural(unit.entry.name, 2), "name"}};
  for (const std::string& symbol : tool::SymbolsOf(unit.entry.name)) texts.emplace_back(symbol, "symbol");
  for (const tool::UnitAlias& alias : tool::ShippedAliases()) {
    if (alias.category == unit.category && alias.unitName == unit.entry.name) texts.emplace_back(alias.alias, "alias");
  }
  return texts;
}

TEST_F(ShippedUnits, EachIsFoundByItsNameItsSymbolAndItsAliases) {
  // A bracket text that several units carry is a qualifier ("IT" of "calorie(s) (IT)"), not a symbol.
  std::map<std::string, std::set<std::string>> bracketed;
  for (const KnownUnit& unit : Units()) {
    for (const std::string& symbol : tool::SymbolsOf(unit.entry.name)) bracketed[symbol].insert(unit.entry.name);
  }
  for (std::size_t u = 0; u < Units().size(); ++u) {
    const KnownUnit& unit = Units()[u];
    for (const auto& [text, kind] : TextsOf(unit)) {
      if (kind == "symbol" && bracketed.at(text).size() > 1) continue;
      const std::vector<std::size_t> found = Found(text);
      const std::string where = unit.category + ": " + unit.entry.name + ", its " + kind + " \"" + text + "\"";
      EXPECT_NE(std::find(found.begin(), found.end(), u), found.end()) << where << " does not find it";
      for (const std::size_t other : found) {
        const std::string& name = Units()[other].entry.name;
        const auto shared = kSharedTexts.find(text);
        const bool sharedByChoice = shared != kSharedTexts.end() && shared->second.contains(name);
        EXPECT_TRUE(name == unit.entry.name || sharedByChoice)
            << where << " finds " << name << " (" << Units()[other].category << ") as well";
        EXPECT_TRUE(other == u || Units()[other].category != unit.category) << where << ": the name is there twice";
        // An alias finds its own unit first, before a namesake in another category.
        if (kind == "alias" && !sharedByChoice) {
          EXPECT_EQ(other, u) << where;
        }
      }
    }
  }
}

// kuc is built with the source's aliases, every one of them.
TEST_F(ShippedUnits, KucKnowsEveryAliasOfTheSource) {
  std::ifstream in(KUC_DATA_SOURCE, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Result<kcd::DataSource, std::string> source = kcd::ParseSource(text, KUC_DATA_SOURCE);
  ASSERT_TRUE(source) << source.error();
  std::size_t aliases = 0;
  for (const kcd::SourceCategory& category : source->categories) {
    for (const kcd::SourceUnit& unit : category.units) aliases += unit.aliases.size();
  }
  EXPECT_EQ(tool::ShippedAliases().size(), aliases);
  EXPECT_GE(aliases, 900u);
}

}  // namespace
}  // namespace kuc
