/*
 * Makes images, paints basic shapes and text into them, and cuts or joins finished pictures.
 * Functions given a QPainter draw on the caller's surface, while those returning a QImage hand
 * over a new one. Filled records its scale as the device pixel ratio, which Part and SideBySide
 * read back, so callers can keep to unscaled coordinates.
 */
#include "tools/skin-art/art_kit.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainterPath>

namespace kuc::art {

QFont Face(int pixelSize, bool bold, bool condensed) {
  QFont font(condensed ? "DejaVu Sans Condensed" : "DejaVu Sans");
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setStyleStrategy(QFont::PreferAntialias);
  return font;
}

// The fill is needed because QImage's constructor leaves the pixels uninitialised.
QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

QImage Filled(int width, int height, const QColor& colour, int scale) {
  QImage image(width * scale, height * scale, QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(colour);
  return image;
}

void Smooth(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
}

void FillVertical(QPainter& painter, const QRectF& area, const QColor& top, const QColor& bottom) {
  QLinearGradient gradient(area.topLeft(), area.bottomLeft());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  painter.fillRect(area, gradient);
}

// The half-pixel inset centres the one-pixel pen on whole pixels: an area from 352, 32 wide,
// becomes 352.5 to 383.5, and the outline covers 352 to 384 exactly. An edge colour of alpha 0
// means no outline.
void RoundedBox(QPainter& painter, const QRect& area, double radius, const QBrush& fill, const QColor& edge) {
  painter.save();
  painter.setPen(edge.alpha() == 0 ? QPen(Qt::NoPen) : QPen(edge, 1));
  painter.setBrush(fill);
  const QRectF box = QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5);
  painter.drawRoundedRect(box, radius, radius);
  painter.restore();
}

void CentredText(QPainter& painter, const QRectF& area, const QString& text, const QFont& font, const QColor& ink,
                 const QColor& shadow) {
  painter.save();
  painter.setFont(font);
  if (shadow.alpha() != 0) {
    painter.setPen(shadow);
    painter.drawText(area.translated(0, 1), Qt::AlignCenter, text);
  }
  painter.setPen(ink);
  painter.drawText(area, Qt::AlignCenter, text);
  painter.restore();
}

// Tries sizes downwards to 7 and returns 7 even when the text is still too wide.
QFont FittingFace(const QString& text, int width, int largest, bool bold, bool condensed) {
  for (int size = largest; size > 6; --size) {
    const QFont font = Face(size, bold, condensed);
    if (QFontMetrics(font).horizontalAdvance(text) <= width) return font;
  }
  return Face(7, bold, condensed);
}

QImage Part(const QImage& picture, const QRect& area) {
  const int scale = static_cast<int>(picture.devicePixelRatio());
  // copy() counts stored pixels: at scale 2, (10,5) sized 20x15 becomes (20,10) sized 40x30.
  QImage part = picture.copy(QRect(area.topLeft() * scale, area.size() * scale));
  part.setDevicePixelRatio(scale);
  return part;
}

// Both faces must share one scale; the released one sets the height.
QImage SideBySide(const QImage& released, const QImage& pressed) {
  const int scale = static_cast<int>(released.devicePixelRatio());
  QImage glyph = Filled((released.width() + pressed.width()) / scale, released.height() / scale, Qt::black, scale);
  QPainter painter(&glyph);
  painter.drawImage(0, 0, released);
  painter.drawImage(released.width() / scale, 0, pressed);
  return glyph;
}

void Put(QImage& target, const QImage& picture, int left, int top) {
  QPainter painter(&target);
  painter.drawImage(left, top, picture);
}

}  // namespace kuc::art
