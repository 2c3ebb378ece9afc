// Kavrin_UC.exe: the converter. The application's title is set, the windows are made in their fixed
// order (converter_windows.h) and the input window is shown, the preferences window being made once the
// input window's first picture is complete; the program runs until it is ended.
//
// Started as "Kavrin_UC.exe --help-file FILE" (FILE a Linux path), it is the help viewer of the desktop's
// menu entry for the help file: it shows that file's contents topic, makes none of the converter's
// windows, and ends when the help window is closed.
#include "converter/windows/converter_windows.h"
#include "platform/files/paths.h"
#include "platform/help/help_viewer.h"
#include "platform/locale/decimal_separator.h"
#include "platform/ui/application.h"
#include "platform/ui/first_paint.h"
#include "product/product_description.h"

namespace {

int ShowHelpFileAlone(const char* linuxHelpFile) {
  using namespace kuc;
  help::ShowHelp(files::ToWindowsPath(linuxHelpFile), 0);
  help::THelpWindow* window = help::HelpWindow();
  if (!window) return 1;  // the help viewer has said why
  window->OnClose = [] { ui::Application().Terminate(); };
  ui::Application().Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  using namespace kuc;
  ui::TApplication::Initialise();
  ui::Application().SetTitle("Kavrin Unit Converter");
  help::InstallHelpViewer();
  if (argc == 3 && argv[1] == Product().helpViewerOption) return ShowHelpFileAlone(argv[2]);

  windows::ConverterState state;
  state.programFolder = files::FolderOf(files::ProgramPath());
  state.decimalSeparator = locale::DecimalSeparator();

  windows::ConverterWindows windows(state);
  windows.CreateShownWindows();
  windows.input.OnClose = [] { ui::Application().Terminate(); };
  windows.input.Show();
  ui::AfterFirstPaint(windows.input, [&windows] { windows.CreateHiddenWindows(); });
  ui::Application().Run();
  windows.ProgramEnding();
  return 0;
}
