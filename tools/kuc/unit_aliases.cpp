/*
 * Compiles the included alias entries into a constant array, viewed through a span.
 */
#include "unit_aliases.h"

namespace kuc::tool {
namespace {

constexpr UnitAlias kAliases[] = {
#include "unit_aliases.inc"
};

}  // namespace

std::span<const UnitAlias> ShippedAliases() { return kAliases; }

}  // namespace kuc::tool
