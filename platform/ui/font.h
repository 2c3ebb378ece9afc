// TFont: a control's font. The programs ask for "MS Sans Serif" at 8 points, the look of their windows;
// on Linux that is DejaVu Sans Condensed at 11 pixels (8 points at 96 dots per inch): narrow enough for
// the windows' columns, with a text cell 13 pixels high, as their layouts expect.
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
