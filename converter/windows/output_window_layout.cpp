// The output window's controls as designed: control, bounds and caption over the skin's picture (the
// window's client area is 263 x 229), then the list's rows, the scroll bar's steps and the hints.
#include "converter/windows/output_window.h"
#include "platform/ui/placement.h"

namespace kuc::windows {

void TOutForm::Design() {
  SetCaption("Output Measurements");
  SetClientSize(263, 229);
  // clang-format off
  const ui::Placement window[] = {
      {Label1, 8, 24, 249, 33, "The length 34 centimetres can also be expressed as the following:-"},
      {ListLab1, 8, 57, 231, 139},
      {ScrollBar1, 239, 57, 16, 138},
      {ColStyleSpeed2, 192, 203, 64, 19},
  };
  // clang-format on
  Image1.SetAlignToParent(true);
  ui::Lay(window);
  Label1.SetWordWrap(true);
  Label1.SetTransparent(true);
  ListLab1.SetLineHeight(13);
  ListLab1.SetCol2Pos(41);
  ScrollBar1.SetLargeChange(9);
  ScrollBar1.SetSmallChange(1);
  ColStyleSpeed2.SetNumGlyphs(2);
  ListLab1.SetHint("Click the icons to the left to copy information to the clipboard");
  ListLab1.SetShowHint(true);
  ColStyleSpeed2.SetHint("Click here to return to the data entry screen");
  ColStyleSpeed2.SetShowHint(true);
}

}  // namespace kuc::windows
