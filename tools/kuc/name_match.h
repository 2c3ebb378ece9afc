// Finding a category or unit by the name a user types: without regard to case, a unit by its name as
// stored or by its singular or plural form ("miles", "Mile", "mile(s)"); and, for a name found nowhere,
// the nearest names to suggest ("milez" -> "miles").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kuc::tool {

// A typed text far longer than any name is no near miss: it is compared with none.
inline constexpr std::size_t kLongestCompared = 256;

// The forms a unit is known by: its stored name, its singular and its plural.
std::vector<std::string> UnitForms(std::string_view storedName);

// The place of the first name in names equal to typed, letter case counting; failing that, the first
// equal to it without regard to case; names.size() when there is none.
std::size_t FindName(const std::vector<std::string>& names, std::string_view typed);

// The edit distance (Levenshtein) of the two texts without regard to case, when it is at most limit;
// otherwise some number above limit. Texts whose lengths differ by more than limit are not compared at
// all, and only the band of limit cells either side of the diagonal is worked out, so the cost is at
// most (limit x 2 + 1) x the shorter length, however long the texts.
std::size_t BoundedNameDistance(std::string_view a, std::string_view b, std::size_t limit);

// Up to three of the candidates nearest to typed (edit distance, without regard to case), nearest first
// and in candidate order among equals, each no further than a third of its length (at least 2) away.
std::vector<std::string> NearestNames(const std::vector<std::string>& candidates, std::string_view typed);

// What a refusal of an unknown name ends with: "; did you mean "a", "b" or "c"?" for the nearest names;
// `none` (as "; kuc categories lists them") when there are none.
std::string Suggestion(const std::vector<std::string>& nearest, std::string_view none);

}  // namespace kuc::tool
