// The window menu's "Update e&xchange rates..." in the input and output windows: the day's euro reference
// rates fetched from the European Central Bank (rates/rates_refresh.h) into the data file in use, with a
// progress panel like the Download's and its error box when they are not taken. It runs only when the user
// asks; libcurl is opened then, not at start-up.
//
// The panel (made the first time it is needed) reads "Fetching Exchange Rates" in bold, and under it the
// server's name, "(www.ecb.europa.eu)". When the rates are taken a message names their day and the
// currencies they do not list, which keep their earlier rates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "converter/windows/converter_state.h"
#include "platform/ui/containers.h"
#include "platform/ui/label.h"

namespace kuc::windows {

inline constexpr std::string_view kFetchingRatesText = "Fetching Exchange Rates";

// The progress panel, centred on its window, hidden and disabled except while an update runs.
class TRatesProgress {
 public:
  explicit TRatesProgress(QWidget& window);

  void Show(const std::string& host);
  void Hide();

  ui::TPanel Panel;
  ui::TLabel Heading{&Panel};
  ui::TLabel Site{&Panel};
};

// "The exchange rates of 21 December 2026 are in use for 29 currencies. ..." for rates taken.
std::string RatesTakenMessage(const std::string& dayText, std::size_t changed,
                              const std::vector<std::string>& unlisted);

// The whole update from the menu item; whether the rates were taken into the data file.
bool RunRatesUpdate(const ConverterState& state, TRatesProgress& progress);

}  // namespace kuc::windows
