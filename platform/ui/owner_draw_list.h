// TOwnerDrawListBox: a list whose owner draws its rows (OnDrawItem), on the window colour, with a
// vertical scroll bar at its right edge whenever more rows are held than it can show (TListBox's).
#pragma once

#include "platform/ui/list_box.h"

namespace kuc::ui {

class TOwnerDrawListBox : public TListBox {
 public:
  using TListBox::TListBox;
};

}  // namespace kuc::ui
