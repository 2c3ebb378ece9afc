// TAboutFrm: the About window "Kavrin Unit Converter", a fixed picture with the product's credits and
// notices, the version, an OK button and a button that opens the maker's web site. It is not skinned;
// it is dragged by its picture and keeps its place between showings.
#pragma once

#include "converter/controls/glyph_button.h"
#include "converter/windows/frame_rules.h"
#include "platform/ui/form.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace kuc::windows {

class TAboutFrm : public ui::TForm {
 public:
  TAboutFrm();

  ui::TImage Image1{this};                        // the About picture, by which the window is dragged
  controls::TColStyleSpeed ColStyleSpeed1{this};  // "OK": closes the window
  controls::TColStyleSpeed ColStyleSpeed2{this};  // "Web site": opens the product's web site
  ui::TLabel Label1{this};                        // the version, "v1.5"

  void FormCreate();
  void Image1MouseDown(ui::TMouseButton button, int x, int y);
  void Image1MouseMove(int x, int y);
  void Image1Click();
  void ColStyleSpeed1Click();
  void ColStyleSpeed2Click();

  DragState Drag() const { return drag_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Places every control and gives it its designed caption and properties (about_layout.cpp).
  void Design();
  DragState drag_ = DragState::Idle;
  QPoint press_;
  bool shownBefore_ = false;
};

}  // namespace kuc::windows
