/*
 * Keeps the picture as it was given beside the copy that is painted, so that a change of
 * transparency can build the copy afresh from the original. While alignment is on, the automatic
 * size stands back and the parent's resize events, caught by the event filter, set the geometry.
 */
#include "platform/ui/image.h"

#include <QEvent>

#include "platform/ui/canvas.h"

namespace kuc::ui {

TImage::TImage(QWidget* parent) : TGraphicControl(parent) {}

void TImage::SetPicture(const TBitmap& picture) {
  picture_ = picture;
  shown_ = picture;
  if (transparent_ && !picture.Empty()) {
    QImage image = picture.Image().convertToFormat(QImage::Format_ARGB32);
    // Read before the loop, which clears this very pixel. Whole ARGB values are compared, so a
    // pixel of the same colour but another alpha stays.
    const QRgb clear = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        if (row[x] == clear) row[x] = 0;
      }
    }
    shown_ = TBitmap::Transparent(image);
  }
  if (autoSize_ && !alignToParent_) resize(picture.Width(), picture.Height());
  Invalidate();
}

void TImage::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  if (autoSize_ && !alignToParent_ && !picture_.Empty()) resize(picture_.Width(), picture_.Height());
}

void TImage::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  SetPicture(picture_);
}

void TImage::SetAlignToParent(bool align) {
  alignToParent_ = align;
  if (QWidget* parent = parentWidget()) {
    if (align) {
      parent->installEventFilter(this);
    } else {
      parent->removeEventFilter(this);
    }
  }
  Align();
}

void TImage::Align() {
  if (alignToParent_ && parentWidget()) setGeometry(parentWidget()->rect());
}

bool TImage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) Align();
  // False lets the parent handle its own resize as well.
  return false;
}

void TImage::Paint(TCanvas& canvas) { canvas.Draw(0, 0, shown_); }

}  // namespace kuc::ui
