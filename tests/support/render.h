// Pictures of windows and controls for pixel tests: a control is drawn on a plain background of a known
// colour, so that every pixel it paints (and every one it leaves alone) can be checked.
#pragma once

#include <QImage>
#include <QWidget>
#include <string>

namespace kuc::test {

inline constexpr QRgb kBackground = 0xFFFF00FF;  // magenta, a colour no control of the program paints

// A top-level widget of the given size filled with the background colour, to put controls on.
class Stage : public QWidget {
 public:
  Stage(int width, int height);
};

// The widget and its children as the screen would show them.
QImage Render(QWidget& widget);

// A picture of the image as text rows, one character a pixel, for failure messages: '.' background,
// '#' black, 'W' white, 'g' grey, 's' silver, 'o' any other colour.
std::string Picture(const QImage& image, QRect area);

}  // namespace kuc::test
