// Kavrin_UC.exe: the converter. The application's title is set, the windows are made in their fixed
// order (converter_windows.h) and the input window is shown; the program runs until it is ended.
#include "files/paths.h"
#include "help/help_viewer.h"
#include "locale/decimal_separator.h"
#include "ui/application.h"
#include "windows/converter_windows.h"

int main() {
  using namespace kuc;
  ui::TApplication::Initialise();
  ui::Application().SetTitle("Kavrin Unit Converter");
  help::InstallHelpViewer();

  windows::ConverterState state;
  state.programFolder = files::FolderOf(files::ProgramPath());
  state.decimalSeparator = locale::DecimalSeparator();

  windows::ConverterWindows windows(state);
  windows.Create();
  windows.input.OnClose = [] { ui::Application().Terminate(); };
  windows.input.Show();
  ui::Application().Run();
  return 0;
}
