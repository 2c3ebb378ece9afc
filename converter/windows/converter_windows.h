// The converter's windows, made in the program's fixed order: the input window (the main window, whose
// creation reads the settings and resolves the skin), then the output window (which may borrow the
// input window's pictures), then the preferences window (which may borrow the output window's), then the
// About window; each knows the others it works with.
#pragma once

#include "windows/about.h"
#include "windows/converter_state.h"
#include "windows/input_window.h"
#include "windows/output_window.h"
#include "windows/preferences.h"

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

  TInForm input;
  TOutForm output;
  TPrefForm preferences;
  TAboutFrm about;

 private:
  ConverterState& state_;
};

}  // namespace kuc::windows
