#include "ui/speed_button.h"

#include "ui/canvas.h"

namespace kuc::ui {

TSpeedButton::TSpeedButton(QWidget* parent) : TGraphicControl(parent) {
  SetClickOnRelease(false);
  setFocusPolicy(Qt::NoFocus);
}

void TSpeedButton::SetGlyph(const TBitmap& glyph) {
  glyph_ = glyph;
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int count) {
  if (count < 1 || count > 4 || count == numGlyphs_) return;
  numGlyphs_ = count;
  Invalidate();
}

void TSpeedButton::SetCaption(const std::string& caption) {
  caption_ = caption;
  Invalidate();
}

void TSpeedButton::SetState(TButtonState state) {
  if (state == state_) return;
  state_ = state;
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseDown(button, shift, x, y);
  if (button != TMouseButton::Left || !Enabled()) return;
  dragging_ = true;
  state_ = TButtonState::Down;
  Repaint();
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TControl::MouseMove(shift, x, y);
  if (!dragging_) return;
  SetState(rect().contains(x, y) ? TButtonState::Down : TButtonState::Up);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TControl::MouseUp(button, shift, x, y);
  if (button != TMouseButton::Left || !dragging_) return;
  dragging_ = false;
  const bool click = rect().contains(x, y);
  state_ = TButtonState::Up;
  Repaint();
  if (click) Click();
}

void TSpeedButton::Paint(TCanvas& canvas) {
  canvas.FillRect(rect(), clBtnFace);
  canvas.Draw((Width() - glyph_.Width()) / 2, (Height() - glyph_.Height()) / 2, glyph_);
}

}  // namespace kuc::ui
