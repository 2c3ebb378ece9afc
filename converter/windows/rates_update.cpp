/*
 * Runs the exchange-rate update from the menu item to its closing message. RunRatesUpdate turns
 * the state into a request, keeps the panel up around the blocking RefreshRates call, then reports
 * either the error or the day, the count and the currencies left out. Failures are shown to the
 * user here, so the caller gets only a bool.
 */
#include "converter/windows/rates_update.h"

#include <algorithm>

#include "converter/data/data_file.h"
#include "converter/data/wording.h"
#include "converter/rates/rates_day.h"
#include "converter/rates/rates_refresh.h"
#include "converter/update/data_file_replacement.h"
#include "converter/windows/progress_panel.h"
#include "platform/files/paths.h"
#include "platform/locale/date_names.h"
#include "platform/net/https_fetch.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"

namespace kuc::windows {
namespace {

// Below the window's header strip, so that its buttons stay in sight (the input window is 83 high).
constexpr int kBelowHeader = 21;

}  // namespace

TRatesProgress::TRatesProgress(QWidget& window) : Panel(&window) {
  // Centred, but not above kBelowHeader: a window 83 high would give a top of (83 - 59) / 2 = 12,
  // so 21 is used.
  Panel.SetBounds((window.width() - kProgressPanelWidth) / 2,
                  std::max(kBelowHeader, (window.height() - kProgressPanelHeight) / 2), kProgressPanelWidth,
                  kProgressPanelHeight);
  Panel.SetFilled(true);
  MakeBold(Heading);
  CentreLabel(Heading, kProgressPanelWidth, kProgressHeadingTop, std::string(kFetchingRatesText));
  Hide();
}

void TRatesProgress::Show(const std::string& host) {
  CentreLabel(Site, kProgressPanelWidth, kProgressSiteTop, "(" + host + ")");
  ShowPanel(Panel);
  // The update gives the event loop no turn but to paint: the panel is painted here and now.
  Panel.repaint();
}

void TRatesProgress::Hide() { HidePanel(Panel); }

std::string RatesTakenMessage(const std::string& dayText, std::size_t changed,
                              const std::vector<std::string>& unlisted) {
  std::string message = "The exchange rates of " + dayText + " are in use for " + std::to_string(changed) +
                        (changed == 1 ? " currency." : " currencies.");
  if (unlisted.empty()) return message;
  message += "  These rates do not list ";
  for (std::size_t i = 0; i < unlisted.size(); ++i) {
    // The last name is joined by "and" and those between by commas, so three names read "A, B and
    // C"; a single name gets no joiner.
    if (i > 0) message += i + 1 == unlisted.size() ? " and " : ", ";
    message += data::Plural(unlisted[i], 2);
  }
  return message + (unlisted.size() == 1 ? ", which keeps its earlier rate." : ", which keep their earlier rates.");
}

bool RunRatesUpdate(const ConverterState& state, TRatesProgress& progress) {
  const std::string dataFile = data::DataFilePath(state.programFolder);
  const std::string targetFile = data::DataFileWritePath(state.programFolder);
  const std::optional<std::string> linuxPath = files::ToLinuxPath(dataFile);
  const std::optional<std::string> linuxTarget = files::ToLinuxPath(targetFile);
  if (!linuxPath || !linuxTarget) {
    // When neither path converts, the data file is the one named. ENOENT serves as the reason
    // because ToLinuxPath gives an empty optional, not an error of its own.
    ui::ShowErrorBox(update::CannotCreateFileMessage(linuxPath ? targetFile : dataFile, ENOENT));
    return false;
  }
  rates::RatesRefresh refresh;
  refresh.url = state.ratesUrl;
  refresh.caFile = state.ratesCaFile;
  refresh.proxy = state.settings.CurrentProxy();
  refresh.dataFile = *linuxPath;
  refresh.dataFileShown = dataFile;
  refresh.targetFile = *linuxTarget;
  refresh.targetFileShown = targetFile;
  // While the network waits the windows are kept painted; no input is taken meanwhile.
  refresh.waiting = [] { ui::Application().ProcessPaintMessages(); };

  progress.Show(net::HostOf(refresh.url));
  const Result<rates::RatesTaken, std::string> taken = rates::RefreshRates(refresh);
  // Hidden before the result is looked at, so that neither the error box nor the message opens
  // with the panel still up.
  progress.Hide();
  if (!taken) {
    ui::ShowErrorBox(taken.error());
    return false;
  }
  // When no text can be made for the day number, the message uses the date string that came with
  // the rates.
  const std::string day = rates::RatesDayText(taken->dayNumber, locale::UserLongDateNames()).value_or(taken->date);
  ui::ShowMessage(RatesTakenMessage(day, taken->changed.size(), taken->unlisted));
  return true;
}

}  // namespace kuc::windows
