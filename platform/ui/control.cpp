/*
 * Turns Qt's mouse events into the overridable steps, whose base versions call the matching
 * handler if one is set. The Qt overrides translate button, modifiers and position, then enter
 * those steps through Application().Guarded. The clicked_ flag, set by a left press and cleared by
 * a left release, joins the two into a click. Font and hint are kept as given, and each change is
 * passed on to the Qt widget.
 */
#include "platform/ui/control.h"

#include <QMouseEvent>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace kuc::ui {

// Other buttons, such as a side button, come out as Left, so the click logic tests event->button()
// itself.
TMouseButton ButtonOf(const QMouseEvent& event) {
  switch (event.button()) {
    case Qt::RightButton: return TMouseButton::Right;
    case Qt::MiddleButton: return TMouseButton::Middle;
    default: return TMouseButton::Left;
  }
}

TShiftState ShiftOf(const QMouseEvent& event) {
  TShiftState shift = 0;
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  if (modifiers & Qt::ShiftModifier) shift |= ssShift;
  if (modifiers & Qt::AltModifier) shift |= ssAlt;
  if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
  // Qt leaves the released button out of buttons(): a left press with Ctrl gives 4 + 8 = 12, its
  // release only 4.
  const Qt::MouseButtons buttons = event.buttons();
  if (buttons & Qt::LeftButton) shift |= ssLeft;
  if (buttons & Qt::RightButton) shift |= ssRight;
  if (buttons & Qt::MiddleButton) shift |= ssMiddle;
  return shift;
}

TControl::TControl(QWidget* parent) : QWidget(parent) {
  // Without tracking, Qt reports moves only while a button is held.
  setMouseTracking(true);
  setFont(font_.ToQFont());
}

void TControl::SetBounds(int left, int top, int width, int height) {
  setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

void TControl::SetFont(const TFont& font) {
  font_ = font;
  setFont(font.ToQFont());
  // Called after font_ is stored, so an override already reads the new font from Font().
  FontChanged();
  update();
}

void TControl::SetFontColor(TColor colour) {
  TFont font = font_;
  font.color = colour;
  SetFont(font);
}

void TControl::SetHint(const std::string& hint) {
  hint_ = hint;
  UpdateToolTip();
}

void TControl::SetShowHint(bool show) {
  showHint_ = show;
  UpdateToolTip();
}

void TControl::UpdateToolTip() { setToolTip(showHint_ ? ToQt(hint_) : QString()); }

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(button, shift, x, y);
}
void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(button, shift, x, y);
}
void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(shift, x, y);
}
void TControl::Click() {
  if (OnClick) OnClick();
}
void TControl::DblClick() {
  if (OnDblClick) OnDblClick();
}

void TControl::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->button() == Qt::LeftButton) clicked_ = true;
  Application().Guarded([&] { MouseDown(ButtonOf(*event), ShiftOf(*event), at.x(), at.y()); });
}

void TControl::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Qt sends the release to the pressed control even when the pointer has left it, hence the
  // bounds test: at width 50, x = 49 clicks and x = 50 does not.
  const bool click = clickOnRelease_ && clicked_ && event->button() == Qt::LeftButton && rect().contains(at);
  if (event->button() == Qt::LeftButton) clicked_ = false;
  // Click comes before MouseUp, each in its own guard, so an error in Click does not stop MouseUp.
  Application().Guarded([&] {
    if (click) Click();
  });
  Application().Guarded([&] { MouseUp(ButtonOf(*event), ShiftOf(*event), at.x(), at.y()); });
}

void TControl::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  Application().Guarded([&] { MouseMove(ShiftOf(*event), at.x(), at.y()); });
}

void TControl::mouseDoubleClickEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Qt sends this event in place of the second press, so the flag is set here too and the second
  // release raises Click again.
  if (event->button() == Qt::LeftButton) clicked_ = true;
  Application().Guarded([&] {
    if (event->button() == Qt::LeftButton) DblClick();
    MouseDown(ButtonOf(*event), ShiftOf(*event) | ssDouble, at.x(), at.y());
  });
}

TGraphicControl::TGraphicControl(QWidget* parent) : TControl(parent) {}

void TGraphicControl::paintEvent(QPaintEvent* /*event*/) {
  TCanvas canvas(*this);
  canvas.SetFont(Font());
  Paint(canvas);
}

}  // namespace kuc::ui
