/*
 * Looks a typed name up in a list and, for one that matches nothing, picks close names and words
 * them as a question. FindName takes exact spelling before a match without regard to case.
 * NearestNames runs BoundedNameDistance with a limit set by each candidate's length, and
 * Suggestion turns such a list into the end of a message. No state is kept between calls.
 */
#include "tools/kuc/name_match.h"

#include <algorithm>
#include <array>

#include "converter/data/wording.h"
#include "platform/files/case_fold.h"

namespace kuc::tool {

// Keeps two rows of the edit table and swaps them, so memory stays fixed whatever the lengths.
// Cells are capped at limit + 1, which stands for any distance too great to matter.
std::size_t BoundedNameDistance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t far = limit + 1;
  if (a.size() < b.size()) std::swap(a, b);  // b is the shorter: a row of its length
  if (a.size() - b.size() > limit) return far;
  if (b.size() > kLongestCompared) return far;
  // Two rows over b, only their band written and read; a cell outside the band counts as far.
  std::array<std::size_t, kLongestCompared + 2> rowA;
  std::array<std::size_t, kLongestCompared + 2> rowB;
  std::size_t* previous = rowA.data();
  std::size_t* current = rowB.data();
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = std::min(j, far);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Cell (i, j) costs at least the difference of i and j, so only these columns can stay within
    // the limit: row 5 with limit 2 covers columns 3 to 7.
    const std::size_t from = i > limit ? i - limit : 1;
    const std::size_t to = std::min(b.size(), i + limit);
    current[from - 1] = from == 1 ? std::min(i, far) : far;
    std::size_t rowLeast = current[from - 1];
    const char x = files::FoldCase(a[i - 1]);
    for (std::size_t j = from; j <= to; ++j) {
      const std::size_t substitute = previous[j - 1] + (x == files::FoldCase(b[j - 1]) ? 0 : 1);
      const std::size_t above = j <= i - 1 + limit ? previous[j] + 1 : far;
      current[j] = std::min({above, current[j - 1] + 1, substitute, far});
      rowLeast = std::min(rowLeast, current[j]);
    }
    if (to < b.size()) current[to + 1] = far;
    // The least cost in a row never falls in a later one, so a row wholly at far settles the
    // answer.
    if (rowLeast >= far) return far;
    std::swap(previous, current);
  }
  return std::min(previous[b.size()], far);
}

std::vector<std::string> UnitForms(std::string_view storedName) {
  return {std::string(storedName), data::Plural(storedName, 1), data::Plural(storedName, 2)};
}

std::size_t FindName(const std::vector<std::string>& names, std::string_view typed) {
  // Keeps names that differ only in case apart: with "Mm" before "mm", typing "mm" gives place 1,
  // not 0.
  const auto exact = std::find(names.begin(), names.end(), typed);
  if (exact != names.end()) return static_cast<std::size_t>(exact - names.begin());
  const auto folded = std::find_if(names.begin(), names.end(),
                                   [&](const std::string& name) { return files::EqualsIgnoringCase(name, typed); });
  return static_cast<std::size_t>(folded - names.begin());
}

std::vector<std::string> NearestNames(const std::vector<std::string>& candidates, std::string_view typed) {
  constexpr std::size_t kMostSuggested = 3;
  if (typed.size() > kLongestCompared) return {};
  struct Near {
    std::size_t distance;
    std::size_t order;
  };
  std::vector<Near> near;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const std::string& name = candidates[i];
    const bool seen = std::any_of(near.begin(), near.end(), [&](const Near& n) { return candidates[n.order] == name; });
    if (seen) continue;
    // The limit follows the candidate's length, not the typed text's: 5 characters allow 2 edits,
    // 12 allow 4.
    const std::size_t allowed = std::max<std::size_t>(2, name.size() / 3);
    const std::size_t distance = BoundedNameDistance(name, typed, allowed);
    if (distance <= allowed) near.push_back({distance, i});
  }
  std::stable_sort(near.begin(), near.end(), [](const Near& a, const Near& b) { return a.distance < b.distance; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < near.size() && i < kMostSuggested; ++i) names.push_back(candidates[near[i].order]);
  return names;
}

std::string Suggestion(const std::vector<std::string>& nearest, std::string_view none) {
  if (nearest.empty()) return std::string(none);
  std::string text;
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    // The first place is tested before the last, as a single name is both.
    text += i == 0 ? "; did you mean " : i + 1 == nearest.size() ? " or " : ", ";
    text += "\"" + nearest[i] + "\"";
  }
  return text + "?";
}

}  // namespace kuc::tool
