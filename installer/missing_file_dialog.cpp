/*
 * Lets the user browse to the folder holding a missing source file. Each folder change refreshes
 * the file list and decides whether OK can be pressed. Ask returns the button's result, and the
 * caller builds the new path from DirBox and FileName.
 */
#include "installer/missing_file_dialog.h"

#include <QKeyEvent>

#include "installer/replace_text.h"
#include "installer/screen_reader_names.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"

namespace kuc::installer {

Tmissingfile::Tmissingfile(const std::string& installerPath) : ui::TForm(false), installerPath_(installerPath) {
  Design();

  DirBox.OnChange = [this] { DirBoxChange(); };
  DriveBox.OnChange = [this] { DriveBoxChange(); };
  NameForScreenReaders(*this);
  CentreOnScreen();
  FormCreate();
}

void Tmissingfile::FormCreate() {
  // An empty path has no first character to take as the drive letter.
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
    // Escape counts as Abort; merely closing the window would give None, which makes the
    // installation run ask again.
    Button2.click();
  } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && OKBut.isEnabled()) {
    OKBut.click();
  } else {
    ui::TForm::keyPressEvent(event);
  }
}

}  // namespace kuc::installer
