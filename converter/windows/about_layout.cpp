// The About window's controls as designed: control, bounds and caption over its picture (the window's
// client area is 400 x 281).
#include "converter/windows/about.h"
#include "platform/ui/placement.h"

namespace kuc::windows {

void TAboutFrm::Design() {
  SetCaption("Kavrin Unit Converter");
  SetClientSize(400, 281);
  // clang-format off
  const ui::Placement window[] = {
      {ColStyleSpeed1, 321, 49, 68, 24},
      {ColStyleSpeed2, 321, 79, 67, 24},
      {Label1, 357, 156, 21, 13, "v1.5"},
  };
  // clang-format on
  Image1.SetAlignToParent(true);
  ui::Lay(window);
  ColStyleSpeed1.SetNumGlyphs(2);
  ColStyleSpeed2.SetNumGlyphs(2);
  Label1.SetFontColor(ui::clWhite);
}

}  // namespace kuc::windows
