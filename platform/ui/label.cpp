#include "ui/label.h"

#include <QFontMetrics>

#include "ui/canvas.h"
#include "ui/text.h"

namespace kuc::ui {

TLabel::TLabel(QWidget* parent) : TGraphicControl(parent) {}

void TLabel::SetCaption(const std::string& caption) {
  caption_ = caption;
  Fit();
  Invalidate();
}

void TLabel::SetWordWrap(bool wrap) {
  wordWrap_ = wrap;
  Invalidate();
}

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  Invalidate();
}

void TLabel::SetColor(TColor colour) {
  colour_ = colour;
  Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  Fit();
}

void TLabel::FontChanged() { Fit(); }

void TLabel::Fit() {
  if (!autoSize_ || wordWrap_) return;
  const QFontMetrics metrics(Font().ToQFont());
  resize(metrics.horizontalAdvance(ToQt(caption_)), metrics.height());
}

void TLabel::Paint(TCanvas& canvas) {
  if (!transparent_) canvas.FillRect(rect(), colour_);
  canvas.DrawTextIn(rect(), caption_, wordWrap_);
}

}  // namespace kuc::ui
