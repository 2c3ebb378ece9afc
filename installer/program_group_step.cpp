// The installation's last steps: the program group with its four items, sent to the "PROGMAN" service
// as one command block; the settings key's addresses and the uninstall entry; and the Complete page's
// two buttons, which open the installed converter and its help file through the shell.
#include "installer/file_table.h"
#include "installer/install_wizard.h"
#include "installer/installation_plan.h"
#include "installer/installer_texts.h"
#include "installer/replace_text.h"
#include "platform/shell/shell_open.h"
#include "platform/ui/message_box.h"
#include "product_settings/installation_entries.h"
#include "product_settings/remote_addresses.h"

namespace kuc::installer {

void TForm1::IconStep() {
  SetStepCaption(texts::kStepIcons);
  const int before = Prog1.Position();
  Prog2.SetPosition(0);
  const std::string commands = ProgramGroupCommands(GroupName.Text(), PathBox.Text());
  if (!DdeClient.ExecuteMacro(commands, true)) {
    ui::MessageDlg(std::string(texts::kIconsNotCreated), ui::TMsgDlgType::Error, ui::mbOK, 0);
    Prog1.SetPosition(before + kIconFailureAdvance);
    iconsFailed_ = true;
  }
  DdeClient.CloseLink();
  Prog1.SetPosition(Prog1.maximum());
  Prog2.SetPosition(kConfiguringMaximum);
}

void TForm1::RegistrationStep() {
  const std::optional<std::string> group =
      CreateIcons.Checked() ? std::optional<std::string>(GroupName.Text()) : std::nullopt;
  settings::RegisterInstallation(settings::MakerAddresses(), settings::UninstallCommand(PathBox.Text(), group));
}

void TForm1::Button1Click() {
  shell::ShellOpen(JoinPath(PathBox.Text(), "Kavrin_UC.exe"), "", PathBox.Text(), shell::kShowNormal);
}

void TForm1::Button2Click() {
  shell::ShellOpen(JoinPath(PathBox.Text(), "Kavrin_UC.hlp"), "", PathBox.Text(), shell::kShowNormal);
}

}  // namespace kuc::installer
