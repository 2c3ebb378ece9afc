#include "installer/missing_file_dialog.h"

#include <QKeyEvent>

#include "files/file_system.h"
#include "files/paths.h"
#include "installer/installer_texts.h"
#include "installer/replace_text.h"
#include "installer/screen_reader_names.h"

namespace kuc::installer {

Tmissingfile::Tmissingfile(const std::string& installerPath) : ui::TForm(false), installerPath_(installerPath) {
  SetCaption(std::string(texts::kMissingFileCaption));
  SetClientSize(366, 134);
  Label1.SetBounds(8, 8, 350, 28);
  Label1.SetWordWrap(true);
  Label1.SetCaption(std::string(texts::kMissingFileText));
  FileName.SetBounds(8, 40, 150, 21);
  FileName.SetReadOnly(true);
  FileBox.SetBounds(8, 64, 150, 62);
  FileBox.SetEnabled(false);
  DirBox.SetBounds(164, 40, 110, 62);
  DriveBox.SetBounds(164, 105, 110, 21);
  OKBut.SetBounds(282, 40, 75, 25);
  OKBut.SetCaption("&OK");
  OKBut.SetEnabled(false);
  OKBut.SetModalResult(ui::TModalResult::Retry);
  Button2.SetBounds(282, 70, 75, 25);
  Button2.SetCaption("&Abort");
  Button2.SetModalResult(ui::TModalResult::Abort);
  IgnoreButton.SetBounds(282, 100, 75, 25);
  IgnoreButton.SetCaption("&Ignore");
  IgnoreButton.SetModalResult(ui::TModalResult::Ignore);

  DirBox.OnChange = [this] { DirBoxChange(); };
  DriveBox.OnChange = [this] { DriveBoxChange(); };
  NameForScreenReaders(*this);
  CentreOnScreen();
  FormCreate();
}

void Tmissingfile::FormCreate() {
  if (!installerPath_.empty()) DriveBox.SetDrive(installerPath_[0]);
  DirBox.SetDirectory(files::FolderOf(installerPath_));
  DirBoxChange();
}

void Tmissingfile::DirBoxChange() {
  FileBox.SetDirectory(DirBox.Directory());
  OKBut.SetEnabled(files::FileExists(JoinPath(DirBox.Directory(), FileName.Text())));
}

void Tmissingfile::DriveBoxChange() { DirBox.SetDrive(DriveBox.Drive()); }

ui::TModalResult Tmissingfile::Ask() { return ShowModal(); }

void Tmissingfile::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    Button2.click();
  } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OKBut.isEnabled()) {
    OKBut.click();
  } else {
    ui::TForm::keyPressEvent(event);
  }
}

}  // namespace kuc::installer
