/*
 * Answers two questions about a list of names: which entry equals the typed text, and which
 * entries come close to it. FindName gives an index into the list; NearestNames gives copies of
 * the closest candidates, measured by NameDistance.
 */
#include "name_match.h"

#include <algorithm>
#include <numeric>

#include "data/wording.h"
#include "files/case_fold.h"

namespace kuc::tool {

// Levenshtein distance of the case-folded texts, in two rows.
std::size_t NameDistance(std::string_view a, std::string_view b) {
  const std::string x = files::FoldCase(a);
  const std::string y = files::FoldCase(b);
  // Before round i, previous holds the distances from the first i - 1 characters of x to each
  // prefix of y. It starts as 0, 1, 2 and so on: the insertions needed to build each prefix from
  // nothing.
  std::vector<std::size_t> previous(y.size() + 1);
  std::vector<std::size_t> current(y.size() + 1);
  std::iota(previous.begin(), previous.end(), std::size_t{0});
  for (std::size_t i = 1; i <= x.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= y.size(); ++j) {
      const std::size_t substitute = previous[j - 1] + (x[i - 1] == y[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitute});
    }
    std::swap(previous, current);
  }
  // The last swap left the finished row in previous. With x empty the loop never runs, and the
  // starting row gives y.size().
  return previous[y.size()];
}

std::vector<std::string> UnitForms(std::string_view storedName) {
  return {std::string(storedName), data::Plural(storedName, 1), data::Plural(storedName, 2)};
}

std::size_t FindName(const std::vector<std::string>& names, std::string_view typed) {
  const auto exact = std::find(names.begin(), names.end(), typed);
  if (exact != names.end()) return static_cast<std::size_t>(exact - names.begin());
  const auto folded = std::find_if(names.begin(), names.end(),
                                   [&](const std::string& name) { return files::EqualsIgnoringCase(name, typed); });
  return static_cast<std::size_t>(folded - names.begin());
}

std::vector<std::string> NearestNames(const std::vector<std::string>& candidates, std::string_view typed) {
  constexpr std::size_t kMostSuggested = 3;
  // A typed text far longer than any name is no near miss; this also bounds the work.
  constexpr std::size_t kLongestCompared = 256;
  if (typed.size() > kLongestCompared) return {};
  struct Near {
    std::size_t distance;
    std::size_t order;
  };
  std::vector<Near> near;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string& name = candidates[i];
    const bool seen = std::any_of(near.begin(), near.end(), [&](const Near& n) { return candidates[n.order] == name; });
    if (seen || name.size() > kLongestCompared) continue;
    const std::size_t distance = NameDistance(name, typed);
    // The limit grows with the candidate's length: "miles" allows max(2, 5 / 3) = 2 edits, so
    // "milez" at distance 1 qualifies, and a name of 12 characters allows 4.
    if (distance <= std::max<std::size_t>(2, name.size() / 3)) near.push_back({distance, i});
  }
  std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < near.size() && i < kMostSuggested; ++i) names.push_back(candidates[near[i].order]);
  return names;
}

}  // namespace kuc::tool
