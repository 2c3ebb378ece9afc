// install.exe: the installer. The application's title is set, the missing-file dialog and the wizard
// window are made, and the program runs until the wizard closes.
#include "installer/install_wizard.h"
#include "installer/installer_texts.h"
#include "installer/missing_file_dialog.h"
#include "platform/files/paths.h"
#include "platform/help/help_viewer.h"
#include "platform/ui/application.h"
#include "product/product_description.h"

int main() {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  using namespace kuc;
  ui::TApplication::Initialise();
  ui::Application().SetTitle(std::string(installer::texts::kApplicationTitle));
  help::InstallHelpViewer();

  const std::string self = files::ProgramPath();
  installer::Tmissingfile missingfile(self);
  installer::TForm1 wizard(missingfile, files::FolderOf(self));
  ui::Application().SetMainForm(&wizard);
  wizard.OnClose = [] { ui::Application().Terminate(); };
  if (wizard.Ended()) return 0;
  wizard.Show();
  ui::Application().Run();
  return 0;
}
