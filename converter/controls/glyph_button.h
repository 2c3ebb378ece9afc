// TColStyleSpeed: the glyph button of every skinned window. Its face is one of two images cut side by
// side from one glyph bitmap (left: released, right: pressed), stretched over the button with one colour
// replaced; Up and Down pin it to either image whatever the mouse does (the preferences window's tabs).
//
// It also tracks the pointer entering and leaving it, with one 125 ms timer (HoverTimer) for the whole
// program and one button at a time (HotButton) being tracked.
#pragma once

#include "platform/ui/colour.h"
#include "platform/ui/speed_button.h"
#include "platform/ui/timer.h"

namespace kuc::controls {

class TColStyleSpeed : public ui::TSpeedButton {
 public:
  explicit TColStyleSpeed(QWidget* parent);
  ~TColStyleSpeed() override;

  bool Up() const { return up_; }
  void SetUp(bool up);
  bool Down() const { return down_; }
  void SetDown(bool down);
  bool Down2() const { return down_; }
  void SetDown2(bool down) { SetDown(down); }
  ui::TColor Col2Find() const { return col2Find_; }
  void SetCol2Find(ui::TColor colour);
  ui::TColor Col2Replace() const { return col2Replace_; }
  void SetCol2Replace(ui::TColor colour);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);

  ui::TNotifyEvent OnMouseEnter;
  ui::TNotifyEvent OnMouseExit;

  void MouseEnter();
  void MouseLeave();
  void CheckMouse();
  bool MouseIn() const { return mouseIn_; }

 protected:
  void Paint(ui::TCanvas& canvas) override;
  void MouseMove(ui::TShiftState shift, int x, int y) override;
  void leaveEvent(QEvent* event) override;

 private:
  void PaintImage(ui::TCanvas& canvas, bool pressed);

  bool up_ = false;
  bool down_ = false;
  ui::TColor col2Find_ = ui::clBlack;
  ui::TColor col2Replace_ = ui::clBlack;
  bool autoSize_ = false;
  bool mouseIn_ = false;
};

// The process-wide hover tracking: the one timer, and the button it tracks (or none).
ui::TTimer& HoverTimer();
TColStyleSpeed* HotButton();

}  // namespace kuc::controls
