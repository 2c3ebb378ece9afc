// Remover.exe: the uninstaller, started through the uninstall entry with the program group's name as
// its one argument. It shows its window and runs until the window closes.
#include <vector>

#include "platform/codepage/cp1252.h"
#include "platform/files/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "product/product_description.h"
#include "uninstaller/own_path.h"
#include "uninstaller/remover_window.h"

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  using namespace kuc;
  ui::TApplication::Initialise();
  ui::Application().SetTitle("Kavrin Unit Converter Uninstaller");
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(codepage::Utf8ToCp1252Lossy(argv[i]));
  const std::string programPath = files::ProgramPath();
  if (!uninstaller::NamesFile(programPath, "/proc/self/exe")) {
    // Deleting by that name could take files of another folder: nothing is touched.
    ui::MessageDlg(
        "The uninstaller's folder has a name this program cannot use.  Rename the folder so that it "
        "holds only Windows characters, then run the uninstaller again.",
        ui::TMsgDlgType::Error, ui::mbOK, 0);
    return 1;
  }
  uninstaller::TForm1 form(programPath, arguments);
  ui::Application().SetMainForm(&form);
  form.OnClose = [] { ui::Application().Terminate(); };
  form.Show();
  ui::Application().Run();
  return 0;
}
