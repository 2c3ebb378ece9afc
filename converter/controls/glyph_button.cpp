/*
 * Draws a button from the one or two images in its glyph and tells its owner when the pointer
 * comes in or goes out. Paint chooses the image from the press state and the two pins, and
 * PaintImage puts it on the canvas. MouseMove makes a button the hot one and starts the timer; a
 * leave event, a timer tick or a move over another button ends that through MouseLeave. The hot
 * button and the timer are single for the program, so the former button is told to leave before
 * the next one takes over.
 */
#include "converter/controls/glyph_button.h"

#include <QEvent>

#include "converter/controls/glyph_rules.h"
#include "platform/ui/canvas.h"
#include "platform/ui/desktop.h"

namespace kuc::controls {
namespace {

TColStyleSpeed* hotButton = nullptr;

}  // namespace

ui::TTimer& HoverTimer() {
  static ui::TTimer* timer = [] {
    auto* created = new ui::TTimer;  // lives as long as the program, as the module's timer does
    created->SetInterval(125);
    created->SetEnabled(false);
    return created;
  }();
  return *timer;
}

TColStyleSpeed* HotButton() { return hotButton; }

TColStyleSpeed::TColStyleSpeed(QWidget* parent) : ui::TSpeedButton(parent) {}

TColStyleSpeed::~TColStyleSpeed() {
  // The timer's handler holds a bare pointer to the hot button, so a tick after its destruction
  // would call into freed memory.
  if (hotButton == this) {
    HoverTimer().SetEnabled(false);
    hotButton = nullptr;
  }
}

void TColStyleSpeed::SetUp(bool up) {
  if (up == up_) return;
  up_ = up;
  Invalidate();
}

void TColStyleSpeed::SetDown(bool down) {
  if (down == down_) return;
  down_ = down;
  Invalidate();
}

void TColStyleSpeed::SetCol2Find(ui::TColor colour) {
  if (colour == col2Find_) return;
  col2Find_ = colour;
  Invalidate();
}

void TColStyleSpeed::SetCol2Replace(ui::TColor colour) {
  if (colour == col2Replace_) return;
  col2Replace_ = colour;
  Invalidate();
}

void TColStyleSpeed::SetAutoSize(bool autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  Invalidate();
}

void TColStyleSpeed::PaintImage(ui::TCanvas& canvas, bool pressed) {
  const ui::TBitmap& glyph = Glyph();
  if (NumGlyphs() == 1) {
    const int shift = pressed ? 1 : 0;
    canvas.Draw(Centred(Width(), glyph.Width()) + shift, Centred(Height(), glyph.Height()) + shift, glyph);
    return;
  }
  const int half = HalfWidth(glyph.Width());
  // AutoSize takes effect here, during painting: the button gets the size of one image, not of the
  // whole glyph.
  if (autoSize_ && (Width() != half || Height() != glyph.Height())) resize(half, glyph.Height());
  const QRect source = pressed ? QRect(QPoint(half, 0), QPoint(glyph.Width() - 1, glyph.Height() - 1))
                               : QRect(0, 0, half, glyph.Height());
  canvas.CopyRect(rect(), glyph, source, col2Find_, col2Replace_);
}

void TColStyleSpeed::Paint(ui::TCanvas& canvas) {
  if (Glyph().Empty()) return;
  const ui::TColor brush = canvas.BrushColor();
  canvas.SetBrushColor(col2Replace_);
  const bool pressed = State() != ui::TButtonState::Up;
  // Down wins over Up. A pressed button pinned by Up gets both images, and with a two-image glyph
  // the released one, drawn last, covers the other.
  if (pressed || down_) PaintImage(canvas, true);
  if (!down_ && (!pressed || up_)) PaintImage(canvas, false);
  canvas.SetBrushColor(brush);
  if (!Enabled()) canvas.Grey(rect());  // a disabled button (no data file to convert) looks it

  if (!Caption().empty()) {
    canvas.SetFont(Font());
    canvas.SetBrushClear(true);
    const int tw = canvas.TextWidth(Caption());
    const int th = canvas.TextHeight(Caption());
    canvas.TextOut(RoundEven((Width() - tw) * 0.5), RoundEven((Height() - th) * 0.5), Caption());
    canvas.SetBrushClear(false);
  }
  PaintFocusMark(canvas);
}

void TColStyleSpeed::MouseMove(ui::TShiftState shift, int x, int y) {
  ui::TSpeedButton::MouseMove(shift, x, y);
  // While a mouse button is held, moves still arrive here with the pointer outside; ControlAt
  // keeps those from making the button hot.
  if (hotButton == this || ui::ControlAt(mapToGlobal(QPoint(x, y))) != this) return;
  if (hotButton) hotButton->MouseLeave();
  if (!ui::ApplicationActive()) return;
  hotButton = this;
  HoverTimer().OnTimer = [this] { CheckMouse(); };
  HoverTimer().SetEnabled(true);
  MouseEnter();
}

void TColStyleSpeed::MouseEnter() {
  if (!Enabled() || mouseIn_) return;
  mouseIn_ = true;
  Repaint();
  if (OnMouseEnter) OnMouseEnter();
}

void TColStyleSpeed::MouseLeave() {
  // One departure can be reported by several callers; mouseIn_ lets only the first through, so
  // OnMouseExit is raised once for each OnMouseEnter.
  if (!Enabled() || !mouseIn_) return;
  if (State() == ui::TButtonState::Down) SetState(ui::TButtonState::Up);
  mouseIn_ = false;
  Repaint();
  if (hotButton == this) {
    HoverTimer().SetEnabled(false);
    hotButton = nullptr;
  }
  if (OnMouseExit) OnMouseExit();
}

void TColStyleSpeed::CheckMouse() {
  if (ui::ControlAt(ui::CursorPos()) != this) MouseLeave();
}

void TColStyleSpeed::leaveEvent(QEvent* event) {
  ui::TSpeedButton::leaveEvent(event);
  MouseLeave();
}

}  // namespace kuc::controls
