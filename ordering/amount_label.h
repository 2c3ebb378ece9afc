// TAmountLabel: a label whose text stands at its right edge, so that amounts of different widths line up
// by their last digit ("£10.00" under "£0.50").
#pragma once

#include "platform/ui/canvas.h"
#include "platform/ui/label.h"

namespace kuc::ordering {

class TAmountLabel : public ui::TLabel {
 public:
  using ui::TLabel::TLabel;

 protected:
  void Paint(ui::TCanvas& canvas) override {
    canvas.SetBrushClear(true);
    canvas.TextOut(Width() - canvas.TextWidth(Caption()), 0, Caption());
  }
};

}  // namespace kuc::ordering
