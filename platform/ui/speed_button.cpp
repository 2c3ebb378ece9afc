/*
 * Turns mouse and keyboard input into one press state and one Click. A mouse press runs from
 * MouseDown to MouseUp under dragging_, and Space from key press to key release under spaceHeld_;
 * both show through state_. On release the flag and the state are reset before Click, so a handler
 * finds the button already up.
 */
#include "platform/ui/speed_button.h"

#include <QKeyEvent>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"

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

void TSpeedButton::SetTabStop(bool tabStop) {
  // Tab only: a press of the mouse leaves the focus where it is.
  setFocusPolicy(tabStop ? Qt::TabFocus : Qt::NoFocus);
  // Changing the policy does not take the focus away from a button that has it.
  if (!tabStop && hasFocus()) clearFocus();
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
  // Centred: a glyph 16 wide on a button 24 wide starts at 4; a larger glyph overhangs both sides.
  canvas.Draw((Width() - glyph_.Width()) / 2, (Height() - glyph_.Height()) / 2, glyph_);
  PaintFocusMark(canvas);
}

void TSpeedButton::PaintFocusMark(TCanvas& canvas) {
  // At 6 pixels the inset of 2 on each side leaves a mark 2 wide; smaller buttons go without.
  if (!hasFocus() || Width() < 6 || Height() < 6) return;
  canvas.DrawFocusMark(rect().adjusted(2, 2, -2, -2));
}

void TSpeedButton::keyPressEvent(QKeyEvent* event) {
  // The keypad's Enter carries KeypadModifier, which is masked out so that it counts as plain.
  const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  const int key = event->key();
  if (!plain || !Enabled() || (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter)) {
    TGraphicControl::keyPressEvent(event);  // on to the window (Escape, Tab, access keys)
    return;
  }
  event->accept();
  if (event->isAutoRepeat()) return;
  if (key == Qt::Key_Space) {
    // Held down as a mouse press holds it; the click comes with the release.
    spaceHeld_ = true;
    state_ = TButtonState::Down;
    Repaint();
    return;
  }
  // Enter during a held Space is swallowed, so the pair clicks once.
  if (spaceHeld_) return;
  Application().Guarded([this] { Click(); });
}

void TSpeedButton::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Space || !spaceHeld_) {
    TGraphicControl::keyReleaseEvent(event);
    return;
  }
  event->accept();
  // Auto-repeat can send releases while the key is still down; acting on them would click before
  // the user lets go.
  if (event->isAutoRepeat()) return;
  spaceHeld_ = false;
  state_ = TButtonState::Up;
  Repaint();
  // The button may have been disabled while Space was held; then it only comes up.
  if (Enabled()) Application().Guarded([this] { Click(); });
}

void TSpeedButton::focusInEvent(QFocusEvent* event) {
  TGraphicControl::focusInEvent(event);
  Invalidate();
}

void TSpeedButton::focusOutEvent(QFocusEvent* event) {
  TGraphicControl::focusOutEvent(event);
  // A Space held while the focus goes elsewhere presses nothing.
  if (spaceHeld_) {
    spaceHeld_ = false;
    state_ = TButtonState::Up;
  }
  Invalidate();
}

}  // namespace kuc::ui
