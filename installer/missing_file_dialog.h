// Tmissingfile: the dialog "File Not Found" of the installation run. It names a source file that is not
// in the installer's folder and lets the user point at the folder that holds it (OK, offered only when
// the file is there), skip it (Ignore) or stop the installation (Abort). Made once when the program
// starts; it keeps its drive and folder from one missing file to the next.
#pragma once

#include <string>

#include "platform/ui/buttons.h"
#include "platform/ui/edit.h"
#include "platform/ui/file_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"

namespace kuc::installer {

class Tmissingfile : public ui::TForm {
 public:
  // installerPath: the installer program's full Windows-form path, whose drive and folder the dialog
  // starts in.
  explicit Tmissingfile(const std::string& installerPath);

  ui::TLabel Label1{this};  // the notice naming the missing file
  ui::TEdit FileName{this};
  ui::TFileListBox FileBox{this};
  ui::TDirectoryListBox DirBox{this};
  ui::TDriveComboBox DriveBox{this};
  ui::TButton OKBut{this};
  ui::TButton Button2{this};  // "&Abort": stops the installation
  ui::TButton IgnoreButton{this};

  void FormCreate();
  void DirBoxChange();
  void DriveBoxChange();

  // Asks about one missing file: OK gives Retry, Abort and Ignore their own results, closing the window
  // any other way None. A test's dialog answers as the user would.
  virtual ui::TModalResult Ask();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Places every control and gives it its designed caption and properties (missing_file_dialog_layout.cpp).
  void Design();

  std::string installerPath_;
};

}  // namespace kuc::installer
