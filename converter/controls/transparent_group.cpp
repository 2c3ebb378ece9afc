/*
 * Draws a captioned frame straight onto the canvas and keeps its look in a few fields. The setters
 * here store a value and ask for a repaint. Paint then works the lines out afresh from the current
 * font, caption and size, so no geometry is kept that a resize could make stale.
 */
#include "converter/controls/transparent_group.h"

#include <QEvent>

#include "converter/controls/transparent_group_rules.h"
#include "platform/ui/canvas.h"

namespace kuc::controls {

TTransGroup::TTransGroup(QWidget* parent) : ui::TGraphicControl(parent) { resize(100, 100); }

void TTransGroup::changeEvent(QEvent* event) {
  // Qt's hit test would find a disabled widget and hand its presses to the parent, past the picture.
  if (event->type() == QEvent::EnabledChange) setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
  ui::TGraphicControl::changeEvent(event);
}

void TTransGroup::SetHiLite(ui::TColor colour) {
  if (colour == hiLite_) return;
  hiLite_ = colour;
  Invalidate();
}

void TTransGroup::SetShadow(ui::TColor colour) {
  if (colour == shadow_) return;
  shadow_ = colour;
  Invalidate();
}

void TTransGroup::SetTransparentcy(bool transparent) {
  if (transparent == Transparentcy()) return;
  setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
  Invalidate();
}

void TTransGroup::SetCaption(const std::string& caption) {
  caption_ = caption;
  Invalidate();
}

void TTransGroup::Paint(ui::TCanvas& canvas) {
  canvas.SetFont(Font());
  // The cut comes before measuring, so the gap in the top lines fits the text that is really
  // drawn.
  const std::string caption = caption_.substr(0, 255);
  const int h = canvas.TextHeight("0");
  const int tw = canvas.TextWidth(caption);
  // With a caption 40 wide the top lines stop after x = 9 and resume at 54, and the text written
  // at 12 fills 12 to 51, leaving two clear pixels on either side.
  for (const FramePath& path : FramePaths(h, tw, Width(), Height())) {
    canvas.SetPenColor(path.hiLite ? hiLite_ : shadow_);
    canvas.MoveTo(path.points.front().x, path.points.front().y);
    for (std::size_t i = 1; i < path.points.size(); ++i) canvas.LineTo(path.points[i].x, path.points[i].y);
  }
  if (caption.empty()) return;
  canvas.SetTextColor(Font().color);
  canvas.SetBrushClear(Transparentcy());
  canvas.SetBrushColor(colour_);
  canvas.TextOut(12, 0, caption);
}

}  // namespace kuc::controls
