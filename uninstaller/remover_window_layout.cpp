// The uninstaller window's controls as designed: control, bounds and caption. The window's client area
// is 304 x 157: the notice, the progress list and the button below it.
#include "platform/ui/placement.h"
#include "uninstaller/remover_window.h"

namespace kuc::uninstaller {

void TForm1::Design() {
  SetCaption("Uninstalling....");
  SetClientSize(304, 157);
  // clang-format off
  const ui::Placement window[] = {
      {Label1, 8, 8, 288, 26,
       "This program will uninstall Kavrin Unit Converter.  Please wait, this should only take a few seconds..."},
      {Label2, 8, 40, 60, 13, "Progress:-"},
      {ListBox1, 8, 56, 288, 62},
      {Button1, 112, 124, 80, 25},
  };
  // clang-format on
  ui::Lay(window);
  Label1.SetWordWrap(true);
  Button1.SetEnabled(false);
  Button1.SetDefault(true);
}

}  // namespace kuc::uninstaller
