/*
 * Makes a pair of arrow buttons that click once or, while held, again and again. Each arrow runs
 * its own repeat timer from MouseDown to MouseUp; its clicks reach the owner through OnUpClick and
 * OnDownClick. The pair lays out both arrows, passes the keyboard focus to the control it serves,
 * and remembers which arrow Space presses and which one shows the focus rectangle.
 */
#include "converter/controls/spin_button.h"

#include <QKeyEvent>
#include <exception>

#include "converter/controls/spin_rules.h"
#include "converter/resources/resources.h"
#include "platform/ui/canvas.h"

namespace kuc::controls {

TTimerSpeedButton2::TTimerSpeedButton2(QWidget* parent) : TColStyleSpeed(parent) {}

void TTimerSpeedButton2::SetFocusRectShown(bool shown) {
  if (shown == focusRect_) return;
  focusRect_ = shown;
  Repaint();
}

void TTimerSpeedButton2::MouseDown(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
  TColStyleSpeed::MouseDown(button, shift, x, y);
  if (!repeatAllowed_) return;
  if (!repeatTimer_) {
    repeatTimer_ = std::make_unique<ui::TTimer>();
    repeatTimer_->OnTimer = [this] { Repeat(); };
  }
  // The first repeat is due after 400 ms and Repeat then shortens the interval, so a held arrow
  // clicks at about 400, 500 and 600 ms. The interval is set at each press because the last one
  // left it at 100.
  repeatTimer_->SetInterval(400);
  repeatTimer_->SetEnabled(true);
}

void TTimerSpeedButton2::Repeat() {
  repeatTimer_->SetInterval(100);
  // A tick that finds the arrow not held down clicks nothing but leaves the timer running, so
  // repeating can resume before MouseUp stops it.
  if (State() != ui::TButtonState::Down || !Dragging()) return;
  try {
    Click();
  } catch (...) {
    // A click that fails would otherwise fail again every 100 ms while the arrow is held.
    repeatTimer_->SetEnabled(false);
    throw;
  }
}

void TTimerSpeedButton2::MouseUp(ui::TMouseButton button, ui::TShiftState shift, int x, int y) {
  TColStyleSpeed::MouseUp(button, shift, x, y);
  if (repeatTimer_) repeatTimer_->SetEnabled(false);
}

void TTimerSpeedButton2::Paint(ui::TCanvas& canvas) {
  TColStyleSpeed::Paint(canvas);
  if (!focusRect_) return;
  QRect focus = rect().adjusted(3, 3, -3, -3);
  if (State() == ui::TButtonState::Down) focus.translate(1, 1);
  canvas.DrawFocusRect(focus);
}

TSpinButton2::TSpinButton2(QWidget* parent)
    : QWidget(parent), up_(new TTimerSpeedButton2(this)), down_(new TTimerSpeedButton2(this)), focused_(up_) {
  setAutoFillBackground(true);
  setFocusPolicy(Qt::NoFocus);
  setAccessibleName("Arrows");
  up_->setAccessibleName("Up");
  down_->setAccessibleName("Down");
  for (TTimerSpeedButton2* arrow : {up_, down_}) {
    arrow->SetNumGlyphs(2);
    arrow->SetRepeatAllowed(true);
    arrow->OnMouseDown = [this, arrow](ui::TMouseButton button, ui::TShiftState, int, int) {
      if (button == ui::TMouseButton::Left) ArrowPressed(*arrow);
    };
  }
  // The handler is looked up at each click, so the owner can set or change it after construction.
  up_->OnClick = [this] {
    if (OnUpClick) OnUpClick();
  };
  down_->OnClick = [this] {
    if (OnDownClick) OnDownClick();
  };
  SetUpGlyph(nullptr);
  SetDownGlyph(nullptr);
  resize(20, 25);
  // Qt puts off the resize event of a widget not yet shown, so the arrows are placed here
  // directly.
  LayOut();
}

void TSpinButton2::SetUpGlyph(const ui::TBitmap* glyph) {
  if (glyph) {
    up_->SetGlyph(*glyph);
    return;
  }
  up_->SetGlyph(resources::Bitmap("ColSpinUp"));
  up_->SetNumGlyphs(2);
  up_->Invalidate();
}

void TSpinButton2::SetDownGlyph(const ui::TBitmap* glyph) {
  if (glyph) {
    down_->SetGlyph(*glyph);
    return;
  }
  down_->SetGlyph(resources::Bitmap("ColSpinDown"));
  down_->SetNumGlyphs(2);
  down_->Invalidate();
}

void TSpinButton2::SetBounds(int left, int top, int width, int height) {
  // The width comes from the layout rule and may differ from the one asked for.
  setGeometry(left, top, LayOutArrows(width, height).width, height);
}

void TSpinButton2::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The pair is never left narrower than 15 pixels: a width of 10 is set to 15, and the resize
  // event from that places the arrows.
  if (width() < 15) {
    resize(15, height());
    return;
  }
  LayOut();
}

void TSpinButton2::LayOut() {
  const ArrowButtons arrows = LayOutArrows(width(), height());
  up_->SetBounds(0, 0, arrows.width, arrows.upHeight);
  down_->SetBounds(0, arrows.downTop, arrows.width, arrows.downHeight);
}

void TSpinButton2::ArrowPressed(TTimerSpeedButton2& arrow) {
  // The arrow is chosen before the focus moves, because focusInEvent draws the rectangle on
  // whichever one is current.
  SetFocusedButton(arrow);
  // The served control gets the focus if it accepts Tab focus, is enabled and lacks it; otherwise
  // the pair may take it, but only as a tab stop.
  if (focusControl_ && focusControl_->focusPolicy() & Qt::TabFocus && focusControl_->isEnabled() &&
      !focusControl_->hasFocus()) {
    focusControl_->setFocus(Qt::MouseFocusReason);
  } else if (TabStop() && !hasFocus() && isEnabled()) {
    setFocus(Qt::MouseFocusReason);
  }
}

void TSpinButton2::SetFocusedButton(TTimerSpeedButton2& arrow) {
  if (!TabStop() || !isEnabled() || &arrow == focused_) return;
  focused_->SetFocusRectShown(false);
  focused_ = &arrow;
  if (hasFocus()) {
    focused_->SetFocusRectShown(true);
    update();
  }
}

void TSpinButton2::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // Space presses the current arrow, while Up and Down press their own even when
    // SetFocusedButton declines to change the current one.
    case Qt::Key_Space: focused_->Press(); break;
    case Qt::Key_Up:
      SetFocusedButton(*up_);
      up_->Press();
      break;
    case Qt::Key_Down:
      SetFocusedButton(*down_);
      down_->Press();
      break;
    default: QWidget::keyPressEvent(event);
  }
}

void TSpinButton2::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  focused_->SetFocusRectShown(true);
}

void TSpinButton2::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  focused_->SetFocusRectShown(false);
}

}  // namespace kuc::controls
