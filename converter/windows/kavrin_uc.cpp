// Kavrin_UC.exe: the converter. The application's title is set and the windows are made in a fixed
// order: the input window (the main window, whose creation reads the settings and resolves the skin),
// then the output window (which may borrow the input window's pictures), then the About window.
#include "files/paths.h"
#include "help/help_viewer.h"
#include "locale/decimal_separator.h"
#include "ui/application.h"
#include "windows/about.h"
#include "windows/unit1.h"
#include "windows/unit2.h"

int main() {
  using namespace kuc;
  ui::TApplication::Initialise();
  ui::Application().SetTitle("Kavrin Unit Converter");
  help::InstallHelpViewer();

  windows::ConverterState state;
  state.programFolder = files::FolderOf(files::ProgramPath());
  state.decimalSeparator = locale::DecimalSeparator();

  windows::TInForm input(state);
  ui::Application().SetMainForm(&input);
  windows::TOutForm output(state, input);
  input.SetOutputWindow(&output);
  windows::TAboutFrm about;
  input.SetAboutWindow(&about);
  output.SetAboutWindow(&about);

  input.FormCreate();
  output.FormCreate();
  input.OnClose = [] { ui::Application().Terminate(); };
  input.Show();
  ui::Application().Run();
  return 0;
}
