#include "uninstaller/remover_window.h"

#include "platform/files/paths.h"
#include "platform/ui/accessible.h"
#include "platform/ui/message_box.h"
#include "uninstaller/removal_script.h"

namespace kuc::uninstaller {

TForm1::TForm1(std::string programPath, const std::vector<std::string>& arguments)
    : ui::TForm(false), programPath_(std::move(programPath)), groupName_(GroupNameArgument(arguments)) {
  Design();
  ui::NameByLabel(ListBox1, Label2);  // "Progress", for screen readers
  // The button starts as "Finish...", disabled until the removal has run.
  SetButtonCaption("Finish...");
  Button1.OnClick = [this] { Button1Click(); };
  DdeClient.SetLink("PROGMAN", "");
  Timer1.OnTimer = [this] { Timer1Timer(); };
  Timer1.SetInterval(1000);
  Timer1.SetEnabled(true);
  CentreOnScreen();
}

void TForm1::SetButtonCaption(const std::string& caption) {
  caption_ = caption;
  Button1.SetCaption(caption);
}

void TForm1::Timer1Timer() {
  // The list, once it holds a line, keeps every later tick from running the phases again.
  if (ListBox1.Count() != 0) return;
  std::string folder = files::FolderOf(programPath_);
  if (!folder.ends_with('\\')) folder += '\\';
  const RemovalRequest request{groupName_, folder};
  end_ = RunRemovalPhases(request, DdeClient, [this](const std::string& line) {
    ListBox1.Add(line);
    // The list has room for three rows: the newest line stays in view, so the last one (how the removal
    // ended) is the one the user sees; its scroll bar, the wheel and the arrow keys go back to the others.
    ListBox1.SetTopIndex(ListBox1.Count() - ListBox1.VisibleRows());
    ListBox1.Repaint();
  });
  if (*end_ != RemovalEnd::Complete) SetButtonCaption("Close");
  // Enabled, the button takes the keyboard: Enter (or a space) finishes.
  Button1.SetEnabled(true);
  Button1.setFocus(Qt::OtherFocusReason);
}

void TForm1::Button1Click() {
  if (caption_ == "Close") {
    Close();
    return;
  }
  if (StartFolderRemoval(programPath_) == FolderRemoval::NoShortPath) {
    ui::MessageDlg("There was an error removing the program folder and uninstall application.", ui::TMsgDlgType::Error,
                   ui::mbOK, 0);
  }
  Close();
}

}  // namespace kuc::uninstaller
