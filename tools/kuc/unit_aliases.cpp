/*
 * Compiles the two generated tables into constant arrays and returns spans over them, valid as
 * long as the program runs.
 */
#include "tools/kuc/unit_aliases.h"

namespace kuc::tool {
namespace {

constexpr UnitAlias kAliases[] = {
#include "unit_aliases.inc"
};

constexpr ReciprocalPair kReciprocals[] = {
#include "reciprocal_categories.inc"
};

}  // namespace

std::span<const UnitAlias> ShippedAliases() { return kAliases; }

std::span<const ReciprocalPair> ShippedReciprocals() { return kReciprocals; }

}  // namespace kuc::tool
