/*
 * Stores the last category, unit and quantity as three registry strings and reads them back all or
 * nothing. The quantity goes through to_chars and from_chars, which ignore the locale, so the same
 * double comes back whatever decimal sign is in use.
 */
#include "converter/settings/last_conversion.h"

#include <array>
#include <charconv>
#include <cmath>

#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"

namespace kuc::settings {

std::optional<LastConversion> ReadLastConversion() {
  registry::Registry key;
  if (!key.OpenKey(kSettingsKey, false)) return std::nullopt;
  const auto category = key.ReadString(kLastCategoryValue);
  const auto unit = key.ReadString(kLastUnitValue);
  const auto quantity = key.ReadString(kLastQuantityValue);
  if (!category || !unit || !quantity) return std::nullopt;
  double value = 0;
  const char* end = quantity->data() + quantity->size();
  const auto read = std::from_chars(quantity->data(), end, value);
  // The whole text must be one finite number: "2.5kg" stops before its end and is refused, as are
  // "inf" and empty text.
  if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) return std::nullopt;
  return LastConversion{*category, *unit, value};
}

void SaveLastConversion(const LastConversion& last) {
  registry::Registry key;
  if (!key.OpenKey(kSettingsKey, true)) return;
  std::array<char, 32> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), last.quantity);
  const std::string quantity(text.data(), written.ptr);
  if (!key.WriteString(kLastCategoryValue, last.category)) return;
  if (!key.WriteString(kLastUnitValue, last.unitName)) return;
  (void)key.WriteString(kLastQuantityValue, quantity);
}

}  // namespace kuc::settings
