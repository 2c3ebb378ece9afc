#include "tools/kuc/unit_index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "converter/data/wording.h"
#include "platform/files/case_fold.h"
#include "tools/kuc/name_match.h"

namespace kuc::tool {
namespace {

constexpr std::size_t kBlockSize = 4 * 1024;
constexpr std::string_view kMarker = "(s)";

// The texts in brackets of a stored name other than the plural marker: "terabyte(s) (TB)" gives "TB".
template <class Visit>
void ForEachSymbol(std::string_view name, const Visit& visit) {
  for (std::size_t open = name.find('('); open != std::string_view::npos; open = name.find('(', open + 1)) {
    const std::size_t close = name.find(')', open);
    if (close == std::string_view::npos) break;
    const std::string_view inside = name.substr(open + 1, close - open - 1);
    if (!inside.empty() && inside != "s") visit(inside);
  }
}

// The name without its bracketed symbols, the plural marker kept, blanks closed up:
// "micrometre(s) (µm)" gives "micrometre(s)".
std::string WithoutSymbols(std::string_view name) {
  std::string out;
  for (std::size_t at = 0; at < name.size(); ++at) {
    if (name[at] == '(' && name.substr(at, kMarker.size()) != kMarker) {
      const std::size_t close = name.find(')', at);
      if (close != std::string_view::npos) {
        at = close;
        continue;
      }
    }
    if (name[at] == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += name[at];
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// How a typed text compares with before + middle + after: 0 not at all, 1 without regard to case, 2 byte
// for byte.
int Compare(std::string_view typed, std::string_view before, std::string_view middle, std::string_view after) {
  if (typed.size() != before.size() + middle.size() + after.size()) return 0;
  // Most keys of a length differ from the text in its first letter.
  const char first = before.empty() ? (middle.empty() ? after.front() : middle.front()) : before.front();
  if (first != typed.front() && files::FoldCase(first) != files::FoldCase(typed.front())) return 0;
  const std::string_view parts[] = {before, middle, after};
  bool exact = true;
  std::size_t at = 0;
  for (const std::string_view part : parts) {
    const std::string_view typedPart = typed.substr(at, part.size());
    if (typedPart != part) {
      if (!files::EqualsIgnoringCase(typedPart, part)) return 0;
      exact = false;
    }
    at += part.size();
  }
  return exact ? 2 : 1;
}

// The places of the items, sorted by the items' lengths (each below the table's last index), counting:
// starts then holds, for each length, where its places begin.
template <class Item, class LengthOf, std::size_t N>
std::vector<std::uint32_t> PlacesByLength(std::span<const Item> items, std::array<std::uint32_t, N>& starts,
                                          const LengthOf& lengthOf) {
  starts.fill(0);
  for (const Item& item : items) ++starts[lengthOf(item) + 1];
  for (std::size_t length = 1; length < N; ++length) starts[length] += starts[length - 1];
  std::array<std::uint32_t, N> next = starts;
  std::vector<std::uint32_t> places(items.size());
  for (std::uint32_t place = 0; place < items.size(); ++place) places[next[lengthOf(items[place])]++] = place;
  return places;
}

}  // namespace

UnitIndex::UnitIndex(const data::Catalog& catalog, std::span<const UnitAlias> aliases)
    : catalog_(catalog), aliases_(aliases) {
  keys_.reserve(catalog.units.size() * 5 / 4);
  for (std::uint32_t unit = 0; unit < catalog.units.size(); ++unit) {
    const std::string_view name = catalog.NameOf(catalog.units[unit]);
    // Most names hold no bracket but the plural marker, and no bar: one key each, found in two or three
    // looks for a byte.
    const std::size_t open = name.find('(');
    if (name.find('|') == std::string_view::npos) {
      if (open == std::string_view::npos) {
        Add(name, unit, Kind::Name);
        continue;
      }
      if (name.substr(open, kMarker.size()) == kMarker &&
          name.find('(', open + kMarker.size()) == std::string_view::npos) {
        AddMarked(name, open, unit, Kind::Name);
        continue;
      }
    }
    AddNames(name, unit, Kind::Name);
    if (open == std::string_view::npos) continue;
    bool symbols = false;
    ForEachSymbol(name, [&](std::string_view symbol) {
      Add(symbol, unit, Kind::Name);
      symbols = true;
    });
    if (symbols) AddNames(Keep(WithoutSymbols(name)), unit, Kind::Near);
  }
  byLength_ = PlacesByLength(std::span<const Key>(keys_), starts_, [](const Key& key) { return key.Length(); });
  aliasesByLength_ = PlacesByLength(aliases, aliasStarts_,
                                    [](const UnitAlias& alias) { return std::min(alias.alias.size(), kLongestKey); });
}

std::string_view UnitIndex::Keep(std::string_view text) {
  if (text.size() > blockFree_) {
    const std::size_t size = std::max(kBlockSize, text.size());
    blocks_.push_back(std::unique_ptr<char[]>(new char[size]));
    blockNext_ = blocks_.back().get();
    blockFree_ = size;
  }
  char* const at = blockNext_;
  std::memcpy(at, text.data(), text.size());
  blockNext_ += text.size();
  blockFree_ -= text.size();
  return {at, text.size()};
}

// The keys of a name as Plural forms it: "foot|feet" is known as "foot", "feet" and "foot|feet" (the bar
// decides when a name holds both markers); "metre(s)" by one marked key; any other name as it stands.
void UnitIndex::AddNames(std::string_view name, std::uint32_t unit, Kind kind) {
  if (name.empty() || name.size() > std::numeric_limits<std::uint8_t>::max()) return;
  if (const std::size_t bar = name.find('|'); bar != std::string_view::npos) {
    Add(name.substr(0, bar), unit, kind);
    Add(name.substr(bar + 1), unit, kind);
    Add(name, unit, kind);
    return;
  }
  std::size_t marker = name.find('(');
  while (marker != std::string_view::npos && name.substr(marker, kMarker.size()) != kMarker) {
    marker = name.find('(', marker + 1);
  }
  if (marker != std::string_view::npos) {
    AddMarked(name, marker, unit, kind);
  } else {
    Add(name, unit, kind);
  }
}

void UnitIndex::Add(std::string_view text, std::uint32_t unit, Kind kind) {
  if (text.empty() || text.size() > kLongestKey - kMarker.size()) return;
  keys_.push_back(Key{text.data(), unit, static_cast<std::uint8_t>(text.size()), 0, kind, false});
}

void UnitIndex::AddMarked(std::string_view name, std::size_t marker, std::uint32_t unit, Kind kind) {
  if (name.size() > kLongestKey) return;
  keys_.push_back(Key{name.data(), unit, static_cast<std::uint8_t>(marker),
                      static_cast<std::uint8_t>(name.size() - marker - kMarker.size()), kind, true});
}

template <class Visit>
void UnitIndex::ForEachKeyOfLength(std::size_t length, const Visit& visit) const {
  if (length > kLongestKey) return;
  for (std::uint32_t at = starts_[length]; at < starts_[length + 1]; ++at) visit(keys_[byLength_[at]]);
}

template <class Visit>
void UnitIndex::ForEachUnitOf(const UnitAlias& alias, const Visit& visit) const {
  // The units stored under the alias's unit name, found by its key: the name without its plural marker.
  const std::size_t marker = alias.unitName.find(kMarker);
  const std::size_t length = alias.unitName.size() - (marker == std::string_view::npos ? 0 : kMarker.size());
  std::uint32_t seen[8];  // a name is rarely stored in more than two categories
  std::size_t count = 0;
  ForEachKeyOfLength(length, [&](const Key& key) {
    if (catalog_.NameOf(catalog_.units[key.unit]) != alias.unitName) return;
    if (std::find(seen, seen + count, key.unit) != seen + count) return;
    if (count < std::size(seen)) seen[count++] = key.unit;
    const bool own = catalog_.categories[catalog_.units[key.unit].category] == alias.category;
    if (alias.weak && !own) return;
    visit(key.unit, alias.weak ? Kind::Weak : own ? Kind::Name : Kind::Near);
  });
}

std::vector<UnitMatch> UnitIndex::Find(std::string_view typed) const {
  if (typed.empty() || typed.size() > kLongestKey) return {};
  std::vector<UnitMatch> exact;
  std::vector<UnitMatch> folded;
  const auto take = [&](std::uint32_t unit, Kind kind, int how) {
    if (how != 0) (how == 2 ? exact : folded).push_back({unit, static_cast<int>(kind)});
  };
  // The text as it stands: an unmarked key, or a marked one's singular.
  ForEachKeyOfLength(typed.size(),
                     [&](const Key& key) { take(key.unit, key.kind, Compare(typed, key.Before(), {}, key.After())); });
  // A marked key's plural (an "s" where the marker stands), and its stored name ("(s)" there).
  ForEachKeyOfLength(typed.size() - 1, [&](const Key& key) {
    if (key.marked) take(key.unit, key.kind, Compare(typed, key.Before(), "s", key.After()));
  });
  if (typed.size() >= kMarker.size()) {
    ForEachKeyOfLength(typed.size() - kMarker.size(), [&](const Key& key) {
      if (key.marked) take(key.unit, key.kind, Compare(typed, key.Before(), kMarker, key.After()));
    });
  }
  // An alias, and the units it names.
  for (std::uint32_t at = aliasStarts_[typed.size()]; at < aliasStarts_[typed.size() + 1]; ++at) {
    const UnitAlias& alias = aliases_[aliasesByLength_[at]];
    const int how = Compare(typed, alias.alias, {}, {});
    if (how != 0) ForEachUnitOf(alias, [&](std::uint32_t unit, Kind kind) { take(unit, kind, how); });
  }
  std::vector<UnitMatch>& matches = exact.empty() ? folded : exact;
  // Each unit once, at its best rank; best first, then in file order.
  std::sort(matches.begin(), matches.end(), [](const UnitMatch& a, const UnitMatch& b) {
    return a.rank != b.rank ? a.rank < b.rank : a.unit < b.unit;
  });
  std::vector<UnitMatch> unique;
  for (const UnitMatch& match : matches) {
    if (std::none_of(unique.begin(), unique.end(), [&](const UnitMatch& u) { return u.unit == match.unit; })) {
      unique.push_back(match);
    }
  }
  return unique;
}

std::vector<std::uint32_t> UnitIndex::Nearest(std::string_view typed) const {
  constexpr std::size_t kMostSuggested = 3;
  if (typed.empty() || typed.size() > kLongestCompared) return {};
  constexpr std::uint8_t kFar = std::numeric_limits<std::uint8_t>::max();
  std::vector<std::uint8_t> distances(catalog_.units.size(), kFar);
  std::uint8_t least = kFar;
  std::string form;
  const auto consider = [&](std::uint32_t unit, std::string_view text) {
    // No further than a third of the name, and no further than the nearest found so far: a name beyond
    // that is never suggested, so its distance need not be worked out.
    const std::size_t allowed = std::min<std::size_t>(std::max<std::size_t>(2, text.size() / 3), least);
    const std::size_t distance = BoundedNameDistance(text, typed, allowed);
    if (distance > allowed) return;
    const auto d = static_cast<std::uint8_t>(std::min<std::size_t>(distance, kFar - 1));
    distances[unit] = std::min(distances[unit], d);
    least = std::min(least, d);
  };
  for (const Key& key : keys_) {
    // The length cut: a form far shorter or longer than the text is no near miss, and is not compared.
    const auto near = [&](std::size_t formLength) {
      const std::size_t allowed = std::max<std::size_t>(2, formLength / 3);
      return formLength <= typed.size() + allowed && typed.size() <= formLength + allowed;
    };
    const std::size_t length = key.Length();
    if (!near(length) && !(key.marked && near(length + 1))) continue;
    if (!key.marked) {
      consider(key.unit, key.Before());
      continue;
    }
    for (const std::string_view middle : {std::string_view{}, std::string_view("s")}) {
      form.assign(key.Before()).append(middle).append(key.After());
      consider(key.unit, form);
    }
  }
  for (const UnitAlias& alias : aliases_) {
    const std::size_t allowed = std::min<std::size_t>(std::max<std::size_t>(2, alias.alias.size() / 3), least);
    if (BoundedNameDistance(alias.alias, typed, allowed) > allowed) continue;
    ForEachUnitOf(alias, [&](std::uint32_t unit, Kind) { consider(unit, alias.alias); });
  }
  std::vector<std::uint32_t> nearest;
  for (std::uint32_t unit = 0; unit < distances.size() && nearest.size() < kMostSuggested; ++unit) {
    if (distances[unit] == least && least != kFar) nearest.push_back(unit);
  }
  return nearest;
}

std::string UnitIndex::Described(std::uint32_t unit) const {
  const data::CatalogUnit& known = catalog_.units[unit];
  return data::Plural(catalog_.NameOf(known), 2) + " (" + std::string(catalog_.categories[known.category]) + ")";
}

}  // namespace kuc::tool
