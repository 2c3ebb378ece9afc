/*
 * Draws a widget into an image and turns image pixels into text for pixel tests, with kBackground
 * marking what was left unpainted.
 */
#include "tests/support/render.h"

#include <QPainter>

namespace kuc::test {

Stage::Stage(int width, int height) {
  setAttribute(Qt::WA_DontShowOnScreen, false);
  setFixedSize(width, height);
  QPalette palette;
  palette.setColor(QPalette::Window, QColor::fromRgb(kBackground));
  setPalette(palette);
  setAutoFillBackground(true);
}

QImage Render(QWidget& widget) {
  QImage image(widget.size(), QImage::Format_RGB32);
  // A new QImage has undefined contents, so pixels the widget leaves alone need the background
  // first.
  image.fill(kBackground);
  widget.render(&image);
  return image;
}

std::string Picture(const QImage& image, QRect area) {
  std::string text;
  // QRect's bottom and right are inclusive: height 3 from top 0 ends at row 2.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      switch (image.pixel(x, y)) {
        case kBackground: text += '.'; break;
        case 0xFF000000: text += '#'; break;
        case 0xFFFFFFFF: text += 'W'; break;
        case 0xFF808080: text += 'g'; break;
        case 0xFFC0C0C0: text += 's'; break;
        default: text += 'o'; break;
      }
    }
    text += '\n';
  }
  return text;
}

}  // namespace kuc::test
