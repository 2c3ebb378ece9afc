// The last conversion of a run, kept in the settings key so that the next start begins where the user
// left off: the category name, the source unit's name as stored and the quantity.
//
//   "LastCategory"  string  "Mass"
//   "LastUnit"      string  "pound(s)"
//   "LastQuantity"  string  "2.5", the quantity in C notation (its shortest text that reads back to it)
//
// The next start chooses them only when the data file still holds both names; otherwise, and when any
// of the three is missing or unreadable, it starts as on a first start.
#pragma once

#include <optional>
#include <string>

namespace kuc::settings {

struct LastConversion {
  std::string category;
  std::string unitName;
  double quantity = 0;
};

// Nothing when the key does not open or a value is missing, of the wrong type or not a finite number.
std::optional<LastConversion> ReadLastConversion();

// The key is made when missing; when it cannot be opened or written, nothing is said: the next start
// begins as on a first start.
void SaveLastConversion(const LastConversion& last);

}  // namespace kuc::settings
