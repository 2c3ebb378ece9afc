// The converter's windows, made in the program's fixed order: the input window (the main window, whose
// creation reads the settings and resolves the skin), then the output window (which may borrow the
// input window's pictures), then the preferences window (which may borrow the output window's), then the
// About window; each knows the others it works with. The preferences window, the one with the most
// controls, is only built when it is first asked for (its creation at the latest, Preferences()).
#pragma once

#include <optional>

#include "converter/windows/about.h"
#include "converter/windows/converter_state.h"
#include "converter/windows/input_window.h"
#include "converter/windows/output_window.h"
#include "converter/windows/preferences.h"

namespace kuc::windows {

class ConverterWindows {
 public:
  explicit ConverterWindows(ConverterState& state);
  ~ConverterWindows();
  ConverterWindows(const ConverterWindows&) = delete;
  ConverterWindows& operator=(const ConverterWindows&) = delete;

  // The windows' creation: the start-up of the input window, then the output and preferences windows'
  // painting. The skin and the data file are opened once for all of it (startup_files.h).
  void Create();

  // The same creation in two steps, as the program starts: first the input window, the one shown; then,
  // once its first picture is complete, the output and preferences windows, in that order (each sooner
  // should the user ask for it: the output window by a conversion, the preferences window, and the
  // output window before it, from the menu). The skin and the data file are held from the first step to
  // the end of the second.
  void CreateShownWindows();
  void CreateHiddenWindows();

  // The program's end: the last conversion of the run, if there was one, is stored for the next start.
  void ProgramEnding();

  // The preferences window, built at the first call (its controls, not yet its creation: FormCreate).
  TPrefForm& Preferences();

  TInForm input;
  TOutForm output;
  TAboutFrm about;

 private:
  ConverterState& state_;
  std::optional<TPrefForm> preferences_;  // gone first: it works with the three others
};

}  // namespace kuc::windows
