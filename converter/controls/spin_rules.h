// The quantity field's rules, without the field: accepted characters and sizes (its limits are the
// quantity's, converter/data/quantity_limits.h).
#pragma once

namespace kuc::controls {

// "+", "-", the digits, the locale's separator and the control characters other than carriage return;
// with the editor disabled only the control characters other than backspace and carriage return.
inline bool IsAcceptedCharacter(char c, char decimalSeparator, bool editorEnabled) {
  const auto code = static_cast<unsigned char>(c);
  const bool control = code < 32 && code != 13;
  const bool typed = c == '+' || c == '-' || (c >= '0' && c <= '9') || c == decimalSeparator;
  if (!editorEnabled) return control && code != 8;
  return control || typed;
}

// The field's smallest height: its font's character height h, the system font's s and the border b.
inline int MinimumFieldHeight(int fontHeight, int systemFontHeight, int borderHeight, bool ctl3D) {
  const int smaller = fontHeight < systemFontHeight ? fontHeight : systemFontHeight;
  return fontHeight + smaller / 4 + 4 * borderHeight + (ctl3D ? 1 : 0);
}

// The arrow pair inside a field: its place in the field's client area (newer look: 4 pixels in from the
// field's right edge, height less 4) and the narrowed text rectangle's right edge.
struct ArrowPairPlace {
  int x, y, height;
  int textRight;
};
inline ArrowPairPlace PlaceArrowPair(int fieldWidth, int fieldHeight, int clientWidth, int pairWidth) {
  return {fieldWidth - pairWidth - 4, 0, fieldHeight - 4, clientWidth - pairWidth - 2};
}

// The pair's own layout: at least 15 wide; the up arrow takes the top half (rounded down), the down arrow
// the rest.
struct ArrowButtons {
  int width;
  int upHeight;
  int downTop, downHeight;
};
inline ArrowButtons LayOutArrows(int width, int height) {
  const int w = width < 15 ? 15 : width;
  return {w, height / 2, height / 2, height - height / 2};
}

}  // namespace kuc::controls
