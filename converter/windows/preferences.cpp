#include "windows/preferences.h"

#include "ui/message_box.h"

namespace kuc::windows {

void ShowPreferences() {
  ui::MessageDlg("The Preferences dialog box (skins, proxy and data-file update) is not yet part of this "
                 "version of Kavrin Unit Converter.",
                 ui::TMsgDlgType::Information, ui::mbOK, 3);
}

}  // namespace kuc::windows
