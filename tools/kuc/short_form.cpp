/*
 * Turns a quantity and one or two typed unit names into printed conversion lines. ShortForm checks
 * the operand count and the quantity before it opens the data file, reads all units, and lets
 * Resolve choose indexes into that list. The whole category of the FROM unit is then converted,
 * and a TO unit merely selects one line of the result. Resolve writes its own messages to stderr
 * and hands back an exit status, which ShortForm passes on unchanged.
 */
#include "short_form.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <variant>

#include "codepage/cp1252.h"
#include "controls/decimal_text.h"
#include "data/engine.h"
#include "data/wording.h"
#include "files/buffered_source.h"
#include "files/read_only_file.h"
#include "unit_lookup.h"

namespace kuc::tool {
namespace {

using codepage::Cp1252ToUtf8;

constexpr int kUsageError = 1;
constexpr int kReadError = 2;

// "kuc: unknown unit "x"; did you mean "a" or "b"?"
int Unknown(const std::vector<KnownUnit>& units, std::string_view typed) {
  std::cerr << "kuc: unknown unit \"" << Cp1252ToUtf8(typed) << "\"";
  const std::vector<std::size_t> nearest = NearestUnits(units, ShippedAliases(), typed);
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    // The first name takes the opening words even when it is also the last, so three names read:
    // did you mean "a", "b" or "c"?
    std::cerr << (i == 0                    ? "; did you mean "
                  : i + 1 == nearest.size() ? " or "
                                            : ", ")
              << "\"" << Cp1252ToUtf8(data::Plural(units[nearest[i]].entry.name, 2)) << "\"";
  }
  std::cerr << (nearest.empty() ? "; kuc categories and kuc units CATEGORY list them\n" : "?\n");
  return kUsageError;
}

// "kuc: "oz" may be any of:" and one candidate a line.
int Ambiguous(const std::vector<KnownUnit>& units, std::string_view typed, std::vector<std::size_t> candidates) {
  // The candidates may come from pairs, where one unit can occur several times. Sorting brings the
  // repeats together for unique and puts the list in file order, since the indexes follow the
  // file.
  std::sort(candidates.begin(), candidates.end());
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  std::cerr << "kuc: \"" << Cp1252ToUtf8(typed) << "\" may be any of:\n";
  for (const std::size_t unit : candidates) std::cerr << "  " << Cp1252ToUtf8(Described(units[unit])) << "\n";
  return kUsageError;
}

// The matches of the best rank among those given.
std::vector<std::size_t> Best(const std::vector<UnitMatch>& matches) {
  // Relies on MatchUnits sorting by rank, so that the first match carries the best one. An empty
  // list skips the loop and never reaches front().
  std::vector<std::size_t> best;
  for (const UnitMatch& match : matches) {
    if (match.rank == matches.front().rank) best.push_back(match.unit);
  }
  return best;
}

struct Pair {
  std::size_t from = 0;
  std::optional<std::size_t> to;
};

// The FROM and TO units of one category, or the exit status of the failure (reported here).
std::variant<Pair, int> Resolve(const std::vector<KnownUnit>& units, const std::vector<std::string>& operands) {
  const std::vector<UnitMatch> from = MatchUnits(units, ShippedAliases(), operands[0]);
  if (from.empty()) return Unknown(units, operands[0]);
  // Without TO nothing can settle a tie, so two or more units sharing the best rank are ambiguous.
  // Units of a worse rank are ignored.
  if (operands.size() == 1) {
    const std::vector<std::size_t> best = Best(from);
    if (best.size() > 1) return Ambiguous(units, operands[0], best);
    return Pair{best.front(), std::nullopt};
  }
  const std::vector<UnitMatch> to = MatchUnits(units, ShippedAliases(), operands[1]);
  if (to.empty()) return Unknown(units, operands[1]);

  // The pairs within one category, the best ranked first.
  int bestRank = 3;
  // Each rank is 0 or 1, so a pair's sum is at most 2 and the starting value of 3 admits the first
  // pair found.
  std::vector<Pair> pairs;
  for (const UnitMatch& f : from) {
    for (const UnitMatch& t : to) {
      if (units[f.unit].category != units[t.unit].category) continue;
      const int rank = f.rank + t.rank;
      // A better sum discards the pairs collected so far; an equal one joins them. With sums 2, 1,
      // 1 in turn, the first pair is dropped and the other two stay.
      if (rank < bestRank) pairs.clear();
      if (rank <= bestRank) {
        bestRank = rank;
        pairs.push_back({f.unit, t.unit});
      }
    }
  }
  // Both texts name units here, but no two of them share a category, so the message lists the best
  // matches of each side.
  if (pairs.empty()) {
    std::cerr << "kuc: \"" << Cp1252ToUtf8(operands[0]) << "\" and \"" << Cp1252ToUtf8(operands[1])
              << "\" are not of one category:\n";
    for (const std::size_t unit : Best(from)) std::cerr << "  " << Cp1252ToUtf8(Described(units[unit])) << "\n";
    for (const std::size_t unit : Best(to)) std::cerr << "  " << Cp1252ToUtf8(Described(units[unit])) << "\n";
    return kUsageError;
  }
  std::vector<std::size_t> froms;
  std::vector<std::size_t> tos;
  for (const Pair& pair : pairs) {
    froms.push_back(pair.from);
    tos.push_back(*pair.to);
  }
  // Takes the list by value: sorting must not disturb froms and tos, which are passed to Ambiguous
  // afterwards.
  const auto distinct = [](std::vector<std::size_t> list) {
    std::sort(list.begin(), list.end());
    return std::unique(list.begin(), list.end()) - list.begin();
  };
  // One FROM can pair with several TO units and the reverse, so each side is counted separately.
  // FROM is reported first if both are ambiguous. Past both checks all pairs are the same one, and
  // the first stands for them.
  if (distinct(froms) > 1) return Ambiguous(units, operands[0], froms);
  if (distinct(tos) > 1) return Ambiguous(units, operands[1], tos);
  return pairs.front();
}

}  // namespace

bool IsShortForm(std::string_view commandWord, char decimalSeparator) {
  return controls::ParseDecimal(commandWord, decimalSeparator).has_value();
}

int ShortForm(const std::string& dataPath, std::string_view quantityText, const std::vector<std::string>& operands,
              char decimalSeparator) {
  if (operands.empty() || operands.size() > 2) {
    std::cerr << "kuc: the short form is kuc QUANTITY FROM [TO]\n";
    return kUsageError;
  }
  const std::optional<double> quantity = controls::ParseDecimal(quantityText, decimalSeparator);
  if (!quantity) {
    std::cerr << "kuc: \"" << quantityText << "\" is not a quantity\n";
    return kUsageError;
  }
  // One open file for every read of the command.
  Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(dataPath);
  if (!file) {
    std::cerr << Cp1252ToUtf8(file.error()) << "\n";
    return kReadError;
  }
  const files::BufferedSource buffered(*file);  // one system read for the shipped file's many records
  const auto units = ReadAllUnits(buffered);
  if (!units) {
    std::cerr << Cp1252ToUtf8(units.error().message) << "\n";
    return kReadError;
  }
  const auto resolved = Resolve(*units, operands);
  // An int in the variant means that Resolve has already reported the failure; nothing more is
  // printed.
  if (const int* status = std::get_if<int>(&resolved)) return *status;
  const Pair& pair = std::get<Pair>(resolved);

  const KnownUnit& from = (*units)[pair.from];
  const auto lines = data::ConvertCategory(buffered, from.entry.position, from.category, *quantity, decimalSeparator);
  if (!lines) {
    std::cerr << Cp1252ToUtf8(lines.error().message) << "\n";
    return kReadError;
  }
  if (pair.to) {
    // The conversion gives one line per unit in the category's order, so the unit's place there,
    // not its index among all units, finds its line.
    const std::size_t place = (*units)[*pair.to].place;
    if (place < lines->size()) std::cout << Cp1252ToUtf8(data::ClipboardText((*lines)[place])) << "\n";
  } else {
    for (const std::string& line : *lines) std::cout << Cp1252ToUtf8(data::ClipboardText(line)) << "\n";
  }
  // Flushing first brings a failed write to light while the exit status can still show it; such a
  // failure returns 2 as well.
  std::cout.flush();
  return std::cout ? 0 : kReadError;
}

}  // namespace kuc::tool
