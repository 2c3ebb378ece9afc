// TFont: a control's font. The programs ask for "MS Sans Serif" at 8 points, the look of their windows;
// on Linux that is a sans-serif font of 11 pixels (8 points at 96 dots per inch), whose text cell is 13
// pixels high, as the windows' layouts expect.
#pragma once

#include <QFont>
#include <string>

#include "ui/colour.h"

namespace kuc::ui {

struct TFont {
  std::string name = "MS Sans Serif";
  int size = 8;  // points
  bool bold = false;
  TColor color = clWindowText;

  QFont ToQFont() const;
};

}  // namespace kuc::ui
