// The icon list's rules, without the list: which rows it draws, how a row's string splits into its two
// columns, and which string lies under a point.
//
// "metres|3.2_" is drawn as "metres" and "3.2"; "a_b|c" as "a_b" and "c" (the first "_" of the whole
// string is removed before the second column is taken, after the first was).
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace kuc::controls {

// The index of the last string drawn: one row more than fits whole, cut off at the bottom. Below
// topItem, nothing is drawn.
inline int LastDrawnRow(int count, int topItem, int height, int lineHeight) {
  const int fits = static_cast<int>(std::trunc(static_cast<double>(height) / lineHeight));
  const int last = topItem + fits;
  return count - 1 < last ? count - 1 : last;
}

struct RowColumns {
  std::string first;
  std::string second;
};
// Nothing for a string without "|" (its row stays empty).
inline std::optional<RowColumns> SplitRow(std::string_view row) {
  const std::size_t bar = row.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  std::string unmarked(row);
  if (const std::size_t marker = unmarked.find('_'); marker != std::string::npos) unmarked.erase(marker, 1);
  const std::size_t barAfter = unmarked.find('|');
  return RowColumns{std::string(row.substr(0, bar)), unmarked.substr(barAfter + 1)};
}

// The index of the string under a point's y, for the list's owner: Trunc((y - 2) / lineHeight) +
// topItem, cut toward zero; nothing when it is not below count.
inline std::optional<int> RowAt(int y, int lineHeight, int topItem, int count) {
  const int index = static_cast<int>(std::trunc(static_cast<double>(y - 2) / lineHeight)) + topItem;
  if (index >= count) return std::nullopt;
  return index;
}

}  // namespace kuc::controls
