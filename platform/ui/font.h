// TFont: a control's font. The programs ask for "MS Sans Serif" at 8 points, the look of their windows;
// on Linux that is DejaVu Sans Condensed at 11 pixels (8 points at 96 dots per inch): narrow enough for
// the windows' columns, with a text cell 13 pixels high, as their layouts expect.
#pragma once

#include <QFont>
#include <string>

#include "platform/ui/colour.h"

namespace kuc::ui {

struct TFont {
  std::string name = "MS Sans Serif";
  int size = 8;  // points
  bool bold = false;
  TColor color = clWindowText;

  QFont ToQFont() const;
};

// The desktop's own font, in which Qt's own windows keep writing (message boxes, menus, the file dialog,
// hints, the help viewer, the printed page). The application's default font is the forms' (TFont's): an edit lays out
// its text in the default font while it is being made, before it has its own, and in the forms' font that costs no
// second font file at start-up.
QFont DesktopFont();

}  // namespace kuc::ui
