// The input window's controls as designed: control, bounds and caption over the skin's picture (the
// window's client area is 263 x 83), then their limits and hints.
#include "converter/windows/input_window.h"
#include "platform/ui/placement.h"

namespace kuc::windows {

void TInForm::Design() {
  SetCaption("Enter Known Data");
  SetClientSize(263, 83);
  // clang-format off
  const ui::Placement window[] = {
      {Image1, 0, 0, 263, 83},
      {FSpinEdit1, 8, 24, 97, 21},
      {ItemList, 112, 24, 145, 21},
      {CatList, 56, 56, 129, 21},
      {Button1, 192, 57, 64, 19},
  };
  // clang-format on
  ui::Lay(window);
  Image1.SetAutoSize(true);
  FSpinEdit1.SetMinValue(-16777200);
  FSpinEdit1.SetMaxValue(16777200);
  FSpinEdit1.SetIncrement(1);
  CatList.SetSorted(true);
  Button1.SetNumGlyphs(2);
  FSpinEdit1.SetHint("Enter the quantity of the\nknown information here");
  ItemList.SetHint("Select here what scale the\ncurrent information is in");
  CatList.SetHint("Select the type of data that you\nare converting between here");
  Button1.SetHint("Click here to show this quanity in other scales");
  FSpinEdit1.SetShowHint(true);
  ItemList.SetShowHint(true);
  CatList.SetShowHint(true);
  Button1.SetShowHint(true);
}

}  // namespace kuc::windows
