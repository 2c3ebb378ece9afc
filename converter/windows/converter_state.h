// What the converter's windows share while it runs: the in-memory settings read at start-up, and the
// conversion request that the input window hands to the output window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "converter/rates/rates_refresh.h"
#include "converter/settings/in_memory_settings.h"
#include "converter/settings/last_conversion.h"
#include "converter/windows/startup_files.h"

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
  // While the windows are made (ConverterWindows::Create): the skin and the data file, opened once.
  std::optional<StartupFiles> startup;
  // Where the window menu's "Update e&xchange rates..." fetches the day's rates from, and the certificate
  // authorities it trusts (empty: the system's); a test points them at a server of its own.
  std::string ratesUrl = std::string(rates::kDefaultRatesUrl);
  std::string ratesCaFile;
};

}  // namespace kuc::windows
