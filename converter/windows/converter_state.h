// What the converter's windows share while it runs: the in-memory settings read at start-up, and the
// conversion request that the input window hands to the output window.
#pragma once

#include <cstdint>
#include <string>

#include <optional>

#include "settings/in_memory_settings.h"
#include "settings/last_conversion.h"

namespace kuc::windows {

struct ConversionRequest {
  std::uint32_t sourcePosition = 0;  // the source unit's record position in the data file
  double quantity = 0;
};

struct ConverterState {
  std::string programFolder;  // Windows form: where the data file, skins and help file are
  settings::InMemorySettings settings;
  ConversionRequest request;
  // The last conversion of this run (category, unit and quantity), stored when the program ends.
  std::optional<settings::LastConversion> lastConversion;
  char decimalSeparator = '.';
};

}  // namespace kuc::windows
