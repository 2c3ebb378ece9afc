// The frame's controls as designed, shared by the input and output windows: the window menu, minimise
// and close buttons across the top, and the grey heading that covers them while the window is inactive.
#include "converter/windows/framed_form.h"
#include "platform/ui/placement.h"

namespace kuc::windows {

void TFramedForm::DesignFrame() {
  // clang-format off
  const ui::Placement frame[] = {
      {QButton, 4, 2, 20, 13},
      {MinButton, 232, 3, 10, 12},
      {CButton, 247, 2, 14, 13},
      {GreyHead, 0, 0, 263, 19},
  };
  // clang-format on
  // The frame's buttons show no hints.
  for (controls::TColStyleSpeed* button : {&QButton, &MinButton, &CButton}) {
    button->SetNumGlyphs(2);
    button->SetShowHint(false);
  }
  ui::Lay(frame);
  GreyHead.SetVisible(false);
}

}  // namespace kuc::windows
