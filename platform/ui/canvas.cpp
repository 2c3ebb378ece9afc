/*
 * Draws lines, text, pictures and focus marks on a paint device through one QPainter that the
 * canvas holds from construction. Colours for lines and text are kept in fields and handed to the
 * painter just before drawing, since lines and text share its single pen. The font goes to the
 * painter at once, so measuring and drawing text agree. Methods that change the clip, brush origin
 * or focus pen save and restore the painter around themselves.
 */
#include "platform/ui/canvas.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include "platform/ui/text.h"

namespace kuc::ui {

TCanvas::TCanvas(QPaintDevice& device) : painter_(&device) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter_.setFont(font_.ToQFont());
}

// The font brings its own colour, which replaces any text colour set before this call.
void TCanvas::SetFont(const TFont& font) {
  font_ = font;
  painter_.setFont(font.ToQFont());
  textColour_ = font.color;
}

void TCanvas::MoveTo(int x, int y) { pen_ = QPoint(x, y); }

void TCanvas::LineTo(int x, int y) {
  const QPoint end(x, y);
  if (end != pen_) {
    // The last pixel drawn is one step short of the end point, along the line's main direction.
    const int dx = end.x() - pen_.x();
    const int dy = end.y() - pen_.y();
    // At least 1 here, as the end differs from the pen position, so the division below is sound.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    // From (0,0) to (10,4) there are 10 steps, and the last pixel is (9, 4*9/10 = 3).
    const QPoint last(pen_.x() + dx * (steps - 1) / steps, pen_.y() + dy * (steps - 1) / steps);
    QPen pen(ToQColor(penColour_));
    pen.setWidth(1);
    pen.setCosmetic(true);
    painter_.setPen(pen);
    // A line of one step covers just its starting pixel.
    if (last == pen_) {
      painter_.drawPoint(pen_);
    } else {
      painter_.drawLine(pen_, last);
    }
  }
  pen_ = end;
}

int TCanvas::TextWidth(const std::string& text) const {
  return QFontMetrics(painter_.font()).horizontalAdvance(ToQt(text));
}

// The height of one line in the current font, whatever the text holds, even when it is empty.
int TCanvas::TextHeight(const std::string& text) const {
  (void)text;
  return QFontMetrics(painter_.font()).height();
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
  const QFontMetrics metrics(painter_.font());
  const QString qtext = ToQt(text);
  if (!brushClear_) {
    painter_.fillRect(QRect(x, y, metrics.horizontalAdvance(qtext), metrics.height()), ToQColor(brushColour_));
  }
  painter_.setPen(ToQColor(textColour_));
  // The caller's y is the top of the text, while Qt places text by its baseline.
  painter_.drawText(QPoint(x, y + metrics.ascent()), qtext);
}

void TCanvas::TextRect(const QRect& clip, int x, int y, const std::string& text) {
  painter_.save();
  // Intersecting keeps a clip already in force; the background that TextOut fills is cut to it as
  // well.
  painter_.setClipRect(clip, Qt::IntersectClip);
  TextOut(x, y, text);
  painter_.restore();
}

void TCanvas::DrawTextIn(const QRect& rect, const std::string& text, bool wordWrap, bool accelChar) {
  painter_.setPen(ToQColor(textColour_));
  const int flags =
      Qt::AlignLeft | Qt::AlignTop | (wordWrap ? Qt::TextWordWrap : 0) | (accelChar ? Qt::TextShowMnemonic : 0);
  // The pairs are tried before the lone return, so "\r\n" gives one line break, not two.
  static const QRegularExpression kLineEnd("\\r\\n|\\n\\r|\\r");
  QString lines = ToQt(text);
  lines.replace(kLineEnd, "\n");
  painter_.drawText(rect, flags, lines);
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  if (!bitmap.Empty()) painter_.drawImage(QPoint(x, y), bitmap.Image());
}

void TCanvas::CopyRect(const QRect& target, const TBitmap& bitmap, const QRect& source, TColor find, TColor replace) {
  if (bitmap.Empty() || source.isEmpty() || target.isEmpty()) return;
  const int ratio = bitmap.PixelRatio();
  // The source is given in window pixels: at ratio 2, a 10x8 area at (5,0) is the picture's 20x16
  // pixels at (10,0). The copy also keeps the colour replacement below out of the bitmap itself.
  QImage part = bitmap.Image().copy(QRect(source.topLeft() * ratio, source.size() * ratio));
  const QRgb findPixel = ToPixel(find);
  const QRgb replacePixel = ToPixel(replace);
  if (findPixel != replacePixel) {
    for (int y = 0; y < part.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(part.scanLine(y));
      for (int x = 0; x < part.width(); ++x) {
        if (row[x] == findPixel) row[x] = replacePixel;
      }
    }
  }
  painter_.drawImage(target, part);
}

void TCanvas::FillRect(const QRect& rect, TColor colour) { painter_.fillRect(rect, ToQColor(colour)); }

void TCanvas::Grey(const QRect& rect) {
  // Every other pixel covered in the button face, the platform's look of a picture that cannot be used.
  QBrush dither(QColor(192, 192, 192), Qt::Dense4Pattern);
  painter_.save();
  // The pattern starts at the rectangle's corner, so it looks the same wherever the rectangle
  // lies.
  painter_.setBrushOrigin(rect.topLeft());
  painter_.fillRect(rect, dither);
  painter_.restore();
}

void TCanvas::DrawFocusRect(const QRect& rect) {
  QPen pen(Qt::black);
  pen.setStyle(Qt::DotLine);
  pen.setCosmetic(true);
  painter_.save();
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  // Qt's outline reaches one pixel past the rectangle's width and height, hence the shrinking.
  painter_.drawRect(rect.adjusted(0, 0, -1, -1));
  painter_.restore();
}

void TCanvas::DrawFocusMark(const QRect& rect) {
  const QRect edge = rect.adjusted(0, 0, -1, -1);
  painter_.save();
  painter_.setBrush(Qt::NoBrush);
  painter_.setRenderHint(QPainter::Antialiasing, false);
  QPen white(Qt::white, 0);  // a cosmetic pen: one device pixel wide at any scale
  painter_.setPen(white);
  painter_.drawRect(edge);
  QPen black(Qt::black, 0);
  // Black dashes over the solid white outline leave alternating pixels, visible on dark and light
  // grounds alike.
  black.setDashPattern({1.0, 1.0});
  painter_.setPen(black);
  painter_.drawRect(edge);
  painter_.restore();
}

}  // namespace kuc::ui
