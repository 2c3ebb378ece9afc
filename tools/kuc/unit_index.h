// Finding a unit across every category by what a shell user types: its name in either form ("mile",
// "miles", "mile(s)"), the symbol in its name's brackets ("TB" of "terabyte(s) (TB)", "µm"), its name
// without that symbol ("micrometre"), or an everyday alias ("mph", "degF", "sq ft"; unit_aliases.h).
// Texts are matched byte for byte first and, only when nothing matches so, without regard to case
// ("tb"); a symbol's case counts as long as a unit has it exactly ("mW" is the milliwatt, "MW" the
// megawatt).
//
// Each way of naming ranks: a unit's own name, symbol or alias first; then its name without its symbol,
// and an alias of a unit of the same name in another category ("millilitre(s)" among the cooking
// measures as well as the volumes: "1 cup mL" finds the cooking measures, where both are); then a weak
// alias ("F" of degrees Fahrenheit, below the farad's symbol "F").
//
// The index is a table of every name's keys sorted by the length of the text they are found by, made in
// one pass over the catalogue's names and one counting sort: a lookup compares a text only with the keys
// of its own length, at any file size. Aliases are sorted so too, and resolved to their units only when
// one is typed. The nearest names to an unknown one are sought with a length cut and a banded edit
// distance, so that a long unknown name costs no more than a short one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "converter/data/data_file_reader.h"
#include "tools/kuc/unit_aliases.h"

namespace kuc::tool {

struct UnitMatch {
  std::uint32_t unit = 0;  // its place in the catalogue's units
  int rank = 0;            // 0: the unit named; 1: its name without its symbol, or a namesake; 2: weak
};

class UnitIndex {
 public:
  // catalog must outlive the index, and so must the bytes its names point into.
  UnitIndex(const data::Catalog& catalog, std::span<const UnitAlias> aliases);

  const data::Catalog& Catalog() const { return catalog_; }

  // The units the text names (one blank between words: "sq ft"), best rank first and in file order among
  // equals, each once at its best rank; empty when none.
  std::vector<UnitMatch> Find(std::string_view typed) const;

  // No text longer than this names a unit: no longer text need be looked up.
  std::size_t LongestName() const { return kLongestKey; }

  // For a text that names no unit: the units nearest to it by any of their names, at most three, those
  // at the least distance in file order; each no further than a third of that name's length (at least 2).
  std::vector<std::uint32_t> Nearest(std::string_view typed) const;

  // The unit as the unit list shows it, with its category: "micrometres (µm) (Length)".
  std::string Described(std::uint32_t unit) const;

 private:
  // Names are at most 49 bytes and aliases are short; a longer key is not kept.
  static constexpr std::size_t kLongestKey = 255;

  enum class Kind : std::uint8_t { Name, Near, Weak };
  // A name, held in place: for a name with the plural marker "(s)" ("metre(s) per second"), the text
  // before it and the text after it, so that one key stands for its three forms (before + after is the
  // singular, before + "s" + after the plural, before + "(s)" + after the stored name); else the whole
  // text as before. The key is found by before + after, and sorted by its length.
  struct Key {
    const char* text = nullptr;  // before, then for a marked key "(s)" and after
    std::uint32_t unit = 0;
    std::uint8_t beforeLength = 0;
    std::uint8_t afterLength = 0;
    Kind kind = Kind::Name;
    bool marked = false;

    std::string_view Before() const { return {text, beforeLength}; }
    std::string_view After() const { return marked ? std::string_view(text + beforeLength + 3, afterLength) : ""; }
    std::size_t Length() const { return std::size_t{beforeLength} + afterLength; }
  };

  void AddNames(std::string_view name, std::uint32_t unit, Kind kind);
  void Add(std::string_view text, std::uint32_t unit, Kind kind);
  void AddMarked(std::string_view name, std::size_t marker, std::uint32_t unit, Kind kind);
  std::string_view Keep(std::string_view text);
  // Each key read as a text of that length (before + after).
  template <class Visit>
  void ForEachKeyOfLength(std::size_t length, const Visit& visit) const;
  // The units the alias names, each with its kind: its unit, and the namesakes in other categories.
  template <class Visit>
  void ForEachUnitOf(const UnitAlias& alias, const Visit& visit) const;

  const data::Catalog& catalog_;
  std::vector<Key> keys_;
  std::vector<std::uint32_t> byLength_;                  // the keys' places, sorted by their Length()
  std::array<std::uint32_t, kLongestKey + 2> starts_{};  // where the keys of each length begin there
  std::span<const UnitAlias> aliases_;
  std::vector<std::uint32_t> aliasesByLength_;  // the aliases' places, sorted by the alias's length
  std::array<std::uint32_t, kLongestKey + 2> aliasStarts_{};
  // The names without their symbols ("micrometre(s)" of "micrometre(s) (µm)"), in blocks that never move.
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* blockNext_ = nullptr;
  std::size_t blockFree_ = 0;
};

}  // namespace kuc::tool
