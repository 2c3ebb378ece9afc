// The "File Not Found" dialog's controls as designed: control, bounds and caption. The dialog's client
// area is 366 x 134: the notice across the top, the file name and its folder's files on the left, the
// folders and drives in the middle, OK, Abort and Ignore on the right.
#include "installer/installer_texts.h"
#include "installer/missing_file_dialog.h"
#include "platform/ui/placement.h"

namespace kuc::installer {

void Tmissingfile::Design() {
  SetCaption(std::string(texts::kMissingFileCaption));
  SetClientSize(366, 134);
  // clang-format off
  const ui::Placement dialog[] = {
      {Label1, 8, 8, 350, 28, texts::kMissingFileText},
      {FileName, 8, 40, 150, 21},
      {FileBox, 8, 64, 150, 62},
      {DirBox, 164, 40, 110, 62},
      {DriveBox, 164, 105, 110, 21},
      {OKBut, 282, 40, 75, 25, "&OK"},
      {Button2, 282, 70, 75, 25, "&Abort"},
      {IgnoreButton, 282, 100, 75, 25, "&Ignore"},
  };
  // clang-format on
  ui::Lay(dialog);
  Label1.SetWordWrap(true);
  FileName.SetReadOnly(true);
  FileBox.SetEnabled(false);
  OKBut.SetEnabled(false);
  OKBut.SetModalResult(ui::TModalResult::Retry);
  Button2.SetModalResult(ui::TModalResult::Abort);
  IgnoreButton.SetModalResult(ui::TModalResult::Ignore);
}

}  // namespace kuc::installer
