// Every unit of the shipped data as kuc's short form finds it: by its name in either form, by the symbol
// in its name's brackets and by each of its aliases. A text finds that unit and no other, except a unit
// of the same name in another category (the cooking measures' litre is the volumes' litre) and the few
// texts that are two units' in everyday use ("rad", "rpm"), which kuc lists for the user to choose.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "converter/data/data_file_reader.h"
#include "converter/data/wording.h"
#include "platform/files/whole_file.h"
#include "tests/support/file_contents.h"
#include "tools/kcd/source_text.h"
#include "tools/kuc/unit_index.h"

namespace kuc {
namespace {

// Texts that name two units of different names: each is either one's, by the user's choice.
const std::map<std::string, std::set<std::string>> kSharedTexts = {
    {"rad", {"radian(s)", "rad(s)"}},          // the radian's symbol, the old unit of absorbed dose
    {"rpm", {"rpm", "revolution(s)/minute"}},  // a rotation as a frequency and as an angular velocity
};

// One shipped unit: its stored name and its category.
struct ShippedUnit {
  std::string name;
  std::string category;
};

class ShippedUnits : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::optional<std::vector<std::byte>> bytes = files::ReadWholeFileBytes(KUC_SHIPPED_DATA_FILE);
    ASSERT_TRUE(bytes) << KUC_SHIPPED_DATA_FILE;
    bytes_ = new std::vector<std::byte>(std::move(*bytes));
    Result<data::Catalog, data::DataFileError> catalog = data::ReadCatalog(*bytes_);
    ASSERT_TRUE(catalog) << catalog.error().message;
    catalog_ = new data::Catalog(std::move(*catalog));
    index_ = new tool::UnitIndex(*catalog_, tool::ShippedAliases());
    units_ = new std::vector<ShippedUnit>;
    for (const data::CatalogUnit& unit : catalog_->units) {
      units_->push_back({std::string(catalog_->NameOf(unit)), std::string(catalog_->categories[unit.category])});
    }
  }
  static void TearDownTestSuite() {
    delete units_;
    delete index_;
    delete catalog_;
    delete bytes_;
  }
  static const std::vector<ShippedUnit>& Units() { return *units_; }

  // The units the text finds at kuc's best rank.
  static std::vector<std::size_t> Found(std::string_view typed) {
    const std::vector<tool::UnitMatch> matches = index_->Find(typed);
    std::vector<std::size_t> best;
    for (const tool::UnitMatch& match : matches) {
      if (match.rank == matches.front().rank) best.push_back(match.unit);
    }
    return best;
  }

 private:
  static inline std::vector<std::byte>* bytes_ = nullptr;
  static inline data::Catalog* catalog_ = nullptr;
  static inline tool::UnitIndex* index_ = nullptr;
  static inline std::vector<ShippedUnit>* units_ = nullptr;
};

// The texts in brackets of a stored name other than the plural marker: "terabyte(s) (TB)" gives "TB".
std::vector<std::string> SymbolsOf(std::string_view name) {
  std::vector<std::string> symbols;
  for (std::size_t open = name.find('('); open != std::string_view::npos; open = name.find('(', open + 1)) {
    const std::size_t close = name.find(')', open);
    if (close == std::string_view::npos) break;
    const std::string_view inside = name.substr(open + 1, close - open - 1);
    if (!inside.empty() && inside != "s") symbols.emplace_back(inside);
  }
  return symbols;
}

// The texts of one unit a user may type, each with what it is.
std::vector<std::pair<std::string, std::string>> TextsOf(const ShippedUnit& unit) {
  std::vector<std::pair<std::string, std::string>> texts = {{data::Plural(unit.name, 1), "name"},
                                                            {data::Plural(unit.name, 2), "name"}};
  for (const std::string& symbol : SymbolsOf(unit.name)) texts.emplace_back(symbol, "symbol");
  for (const tool::UnitAlias& alias : tool::ShippedAliases()) {
    if (alias.category == unit.category && alias.unitName == unit.name && !alias.weak) {
      texts.emplace_back(alias.alias, "alias");
    }
  }
  return texts;
}

TEST_F(ShippedUnits, EachIsFoundByItsNameItsSymbolAndItsAliases) {
  // A bracket text that several units carry is a qualifier ("IT" of "calorie(s) (IT)"), not a symbol.
  std::map<std::string, std::set<std::string>> bracketed;
  for (const ShippedUnit& unit : Units()) {
    for (const std::string& symbol : SymbolsOf(unit.name)) bracketed[symbol].insert(unit.name);
  }
  for (std::size_t u = 0; u < Units().size(); ++u) {
    const ShippedUnit& unit = Units()[u];
    for (const auto& [text, kind] : TextsOf(unit)) {
      if (kind == "symbol" && bracketed.at(text).size() > 1) continue;
      const std::vector<std::size_t> found = Found(text);
      const std::string where = unit.category + ": " + unit.name + ", its " + kind + " \"" + text + "\"";
      EXPECT_NE(std::find(found.begin(), found.end(), u), found.end()) << where << " does not find it";
      for (const std::size_t other : found) {
        const std::string& name = Units()[other].name;
        const auto shared = kSharedTexts.find(text);
        const bool sharedByChoice = shared != kSharedTexts.end() && shared->second.contains(name);
        EXPECT_TRUE(name == unit.name || sharedByChoice)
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
  const std::string text = test::ReadText(KUC_DATA_SOURCE);
  const Result<kcd::DataSource, std::string> source = kcd::ParseSource(text, KUC_DATA_SOURCE);
  ASSERT_TRUE(source) << source.error();
  std::size_t aliases = 0;
  for (const kcd::SourceCategory& category : source->categories) {
    for (const kcd::SourceUnit& unit : category.units) aliases += unit.aliases.size() + unit.weakAliases.size();
  }
  EXPECT_EQ(tool::ShippedAliases().size(), aliases);
  EXPECT_GE(aliases, 900u);
}

}  // namespace
}  // namespace kuc
