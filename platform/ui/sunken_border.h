// The platform's three-dimensional edges, as the fields and drop-down lists draw them.
#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace kuc::ui {

inline const QColor kButtonFace(192, 192, 192);
inline const QColor kButtonShadow(128, 128, 128);
inline const QColor kGreyText(128, 128, 128);  // the text of a disabled control

// A field's two-pixel sunken border: grey and black above and to the left, white and silver below and
// to the right.
inline void DrawSunkenBorder(QPainter& painter, int w, int h) {
  const auto line = [&](QColor colour, int x1, int y1, int x2, int y2) {
    painter.setPen(colour);
    painter.drawLine(x1, y1, x2, y2);
  };
  line(kButtonShadow, 0, 0, w - 2, 0);
  line(kButtonShadow, 0, 0, 0, h - 2);
  line(Qt::black, 1, 1, w - 3, 1);
  line(Qt::black, 1, 1, 1, h - 3);
  line(Qt::white, 0, h - 1, w - 1, h - 1);
  line(Qt::white, w - 1, 0, w - 1, h - 1);
  line(kButtonFace, 1, h - 2, w - 2, h - 2);
  line(kButtonFace, w - 2, 1, w - 2, h - 2);
}

// A button's raised edge inside rect: silver and white above and to the left, black and grey below
// and to the right.
inline void DrawRaisedBevel(QPainter& painter, const QRect& rect) {
  const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
  const auto line = [&](QColor colour, int x1, int y1, int x2, int y2) {
    painter.setPen(colour);
    painter.drawLine(x1, y1, x2, y2);
  };
  line(kButtonFace, l, t, r - 1, t);
  line(kButtonFace, l, t, l, b - 1);
  line(Qt::white, l + 1, t + 1, r - 2, t + 1);
  line(Qt::white, l + 1, t + 1, l + 1, b - 2);
  line(Qt::black, l, b, r, b);
  line(Qt::black, r, t, r, b);
  line(kButtonShadow, l + 1, b - 1, r - 1, b - 1);
  line(kButtonShadow, r - 1, t + 1, r - 1, b - 1);
}

}  // namespace kuc::ui
