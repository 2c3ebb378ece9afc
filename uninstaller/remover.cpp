// Remover.exe: the uninstaller, started through the uninstall entry with the program group's name as
// its one argument. It shows its window and runs until the window closes.
#include <vector>

#include "codepage/cp1252.h"
#include "files/paths.h"
#include "remover_window.h"
#include "ui/application.h"

int main(int argc, char** argv) {
  using namespace kuc;
  ui::TApplication::Initialise();
  ui::Application().SetTitle("Kavrin Unit Converter Uninstaller");
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(codepage::Utf8ToCp1252Lossy(argv[i]));
  uninstaller::TForm1 form(files::ProgramPath(), arguments);
  ui::Application().SetMainForm(&form);
  form.OnClose = [] { ui::Application().Terminate(); };
  form.Show();
  ui::Application().Run();
  return 0;
}
