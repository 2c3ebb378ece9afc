/*
 * Reads the units of every category into one flat list and finds units in it by scanning it for a
 * typed text. Exact and nearest lookups draw on the same keys of a unit: its name's forms, its
 * bracketed symbols and its aliases. Both return places in the list they were given, so the list
 * must keep its order while a result is in use.
 */
#include "unit_lookup.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "data/wording.h"
#include "files/case_fold.h"
#include "name_match.h"

namespace kuc::tool {
namespace {

// The name without its bracketed parts and the plural marker's brackets kept: "micrometre(s) (µm)"
// gives "micrometre(s)", whose forms are "micrometre" and "micrometres".
std::string WithoutSymbols(std::string_view storedName) {
  std::string name(storedName);
  // SymbolsOf leaves out "s", so the plural marker survives. A symbol that stands twice in the
  // name is listed twice, and each turn erases one of them.
  for (const std::string& symbol : SymbolsOf(storedName)) {
    const std::string bracketed = "(" + symbol + ")";
    if (const std::size_t at = name.find(bracketed); at != std::string::npos) name.erase(at, bracketed.size());
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  while (name.find("  ") != std::string::npos) name.erase(name.find("  "), 1);
  return name;
}

// The texts a unit is found by, with what they are.
void ForEachKey(const KnownUnit& unit, std::span<const UnitAlias> aliases, const auto& visit) {
  for (const std::string& form : UnitForms(unit.entry.name)) visit(form, 0);
  for (const std::string& symbol : SymbolsOf(unit.entry.name)) visit(symbol, 0);
  // Aliases are tied to a unit by its stored name alone, so a namesake in another category is
  // visited too, at rank 1 instead of 0. One text may be visited more than once for a unit;
  // callers keep the lowest value.
  for (const UnitAlias& alias : aliases) {
    if (alias.unitName != unit.entry.name) continue;
    visit(alias.alias, alias.category == unit.category ? 0 : 1);
  }
}

std::vector<UnitMatch> Matching(const std::vector<KnownUnit>& units, std::span<const UnitAlias> aliases,
                                std::string_view typed, bool ignoringCase) {
  const auto equal = [&](std::string_view key) {
    return ignoringCase ? files::EqualsIgnoringCase(key, typed) : key == typed;
  };
  // Only the aliases that are the typed text can match: sought once, not once for every unit.
  std::vector<UnitAlias> typedAliases;
  std::copy_if(aliases.begin(), aliases.end(), std::back_inserter(typedAliases),
               [&](const UnitAlias& alias) { return equal(alias.alias); });
  std::vector<UnitMatch> matches;
  for (std::size_t i = 0; i < units.size(); ++i) {
    // The largest int stands for "no key matched", which no rank reaches.
    int best = std::numeric_limits<int>::max();
    ForEachKey(units[i], typedAliases, [&](std::string_view key, int rank) {
      if (equal(key)) best = std::min(best, rank);
    });
    if (best != std::numeric_limits<int>::max()) matches.push_back({i, best});
  }
  // The sort must be stable to keep file order among equal ranks: places 4, 7 and 9 with ranks 1,
  // 0 and 1 come out as 7, 4, 9.
  std::stable_sort(matches.begin(), matches.end(),
                   [](const UnitMatch& a, const UnitMatch& b) { return a.rank < b.rank; });
  return matches;
}

}  // namespace

Result<std::vector<KnownUnit>, data::DataFileError> ReadAllUnits(const files::ByteSource& file) {
  const data::CategoryNames categories = data::ReadCategories(file);
  // Any read error, here or in a later category, fails the whole call; units gathered so far are
  // dropped.
  if (categories.error) return Fail(*categories.error);
  std::vector<KnownUnit> units;
  for (std::size_t c = 0; c < categories.names.size(); ++c) {
    const std::string& category = categories.names[c];
    // Two categories of one name: the readers find the first, so only its units are known.
    if (std::find(categories.names.begin(), categories.names.begin() + static_cast<std::ptrdiff_t>(c), category) !=
        categories.names.begin() + static_cast<std::ptrdiff_t>(c)) {
      continue;
    }
    // c still counts the skipped namesakes, so it is the category's place among all the names
    // read.
    auto read = data::ReadUnits(file, category, static_cast<int>(c));
    if (!read) return Fail(read.error());
    for (std::size_t u = 0; u < read->size(); ++u) units.push_back({category, std::move((*read)[u]), u});
  }
  return units;
}

std::vector<std::string> SymbolsOf(std::string_view storedName) {
  std::vector<std::string> symbols;
  // The search goes on just after the opening bracket, not after the closing one, so nested
  // brackets give both texts: "a (b (c))" gives "b (c" and "c".
  for (std::size_t open = storedName.find('('); open != std::string_view::npos; open = storedName.find('(', open + 1)) {
    const std::size_t close = storedName.find(')', open);
    if (close == std::string_view::npos) break;
    const std::string_view inside = storedName.substr(open + 1, close - open - 1);
    if (!inside.empty() && inside != "s") symbols.emplace_back(inside);
  }
  return symbols;
}

std::vector<UnitMatch> MatchUnits(const std::vector<KnownUnit>& units, std::span<const UnitAlias> aliases,
                                  std::string_view typed) {
  if (typed.empty()) return {};
  std::vector<UnitMatch> matches = Matching(units, aliases, typed, false);
  // Any exact match, even one of rank 1, keeps this second pass from running, so results never mix
  // exact matches with those that differ in case.
  if (matches.empty()) matches = Matching(units, aliases, typed, true);
  return matches;
}

std::vector<std::size_t> NearestUnits(const std::vector<KnownUnit>& units, std::span<const UnitAlias> aliases,
                                      std::string_view typed) {
  constexpr std::size_t kMostSuggested = 3;
  constexpr std::size_t kLongestCompared = 256;  // a text far longer than any name is no near miss
  if (typed.empty() || typed.size() > kLongestCompared || units.empty()) return {};
  std::vector<std::size_t> distances(units.size(), std::numeric_limits<std::size_t>::max());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const auto consider = [&](std::string_view key, int) {
      const std::size_t distance = NameDistance(key, typed);
      // A key of 12 bytes may be up to 4 away and one of 5 bytes up to 2. The limit follows the
      // key's length, not the typed text's.
      if (distance <= std::max<std::size_t>(2, key.size() / 3)) distances[i] = std::min(distances[i], distance);
    };
    ForEachKey(units[i], aliases, consider);
    for (const std::string& form : UnitForms(WithoutSymbols(units[i].entry.name))) consider(form, 0);
  }
  // The list is known not to be empty here, so min_element has an element to point to.
  const std::size_t least = *std::min_element(distances.begin(), distances.end());
  std::vector<std::size_t> nearest;
  for (std::size_t i = 0; i < units.size() && nearest.size() < kMostSuggested; ++i) {
    // When no key came within its limit, least is still the starting maximum and equals every
    // distance; the second test then keeps unrelated units out.
    if (distances[i] == least && least != std::numeric_limits<std::size_t>::max()) nearest.push_back(i);
  }
  return nearest;
}

std::string Described(const KnownUnit& unit) { return data::Plural(unit.entry.name, 2) + " (" + unit.category + ")"; }

}  // namespace kuc::tool
