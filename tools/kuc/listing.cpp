/*
 * Turns a typed category into its index and writes names and units through Output, as plain lines
 * or as a single JSON object. Text output passes names through Shown and JSON output through the
 * JSON helpers, so a new field needs handling in both branches. List names are derived from the
 * stored name with data::Plural at the time of writing.
 */
#include "tools/kuc/listing.h"

#include <unordered_set>

#include "converter/data/wording.h"
#include "tools/kuc/name_match.h"
#include "tools/kuc/shown_text.h"

namespace kuc::tool {

Result<std::size_t, Refusal> FindCategory(const std::vector<std::string>& names, std::string_view typed) {
  const std::size_t place = FindName(names, typed);
  // FindName signals a miss with an index outside the list, so the result must be tested before it
  // is used on names.
  if (place < names.size()) return place;
  Refusal refusal{kUsageError, "unknown category \"" + std::string(typed) + "\"", {}, {}};
  refusal.message += Suggestion(NearestNames(names, typed), "; kuc categories lists them");
  return Fail(refusal);
}

namespace {

// The names one to a line; as JSON, one object whose only member, `key`, is their array.
void WriteList(std::string_view key, const std::vector<std::string>& names, const Output& output) {
  // For an empty list the text form writes nothing, while the JSON form still writes its object.
  if (!output.Json()) {
    for (const std::string& name : names) output.Answer(Shown(name));
    return;
  }
  output.Answer("{\"" + std::string(key) + "\":" + JsonStrings(names) + "}");
}

}  // namespace

void WriteCategories(const std::vector<std::string>& names, const Output& output) {
  WriteList("categories", names, output);
}

void WriteUnits(std::string_view category, const std::vector<ListedUnit>& units, const Output& output) {
  if (!output.Json()) {
    for (const ListedUnit& unit : units) {
      output.Answer(std::to_string(unit.position) + "\t" + Shown(unit.name) + "\t" + Shown(data::Plural(unit.name, 2)) +
                    "\t" + std::to_string(unit.minValue) + "\t" + std::to_string(unit.maxValue));
    }
    return;
  }
  // The object is gathered in one string and written by one Answer call, unlike the text form,
  // which makes a call for each unit.
  std::string json = "{\"category\":" + JsonString(category) + ",\"units\":[";
  for (std::size_t i = 0; i < units.size(); ++i) {
    const ListedUnit& unit = units[i];
    // The comma goes before each unit but the first, so no trailing comma is left and an empty
    // category still closes properly.
    json += std::string(i == 0 ? "" : ",") + "{\"position\":" + std::to_string(unit.position) +
            ",\"name\":" + JsonString(unit.name) + ",\"list_name\":" + JsonString(data::Plural(unit.name, 2)) +
            ",\"min\":" + std::to_string(unit.minValue) + ",\"max\":" + std::to_string(unit.maxValue) + "}";
  }
  output.Answer(json + "]}");
}

std::vector<std::string> ListNames(const data::Catalog& catalog) {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const data::CatalogUnit& unit : catalog.units) {
    std::string name = data::Plural(catalog.NameOf(unit), 2);
    // The set takes a copy and tells whether the name is new, and then the name is moved into the
    // vector. The set has no order of its own, so the vector is what keeps first appearances in
    // sequence: a, b, a gives a, b.
    if (seen.insert(name).second) names.push_back(std::move(name));
  }
  return names;
}

void WriteNames(const std::vector<std::string>& names, const Output& output) { WriteList("names", names, output); }

}  // namespace kuc::tool
