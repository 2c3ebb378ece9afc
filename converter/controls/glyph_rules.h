// The glyph button's rules of layout, without the button: which half of a glyph is which image, and how
// an image is centred.
//
// R is rounding to the nearest integer with ties to the even one, so a 29-pixel glyph is split at
// R(14.5) = 14 (released image columns 0-13, pressed 14-28), a 27-pixel one at R(13.5) = 14.
#pragma once

#include <cmath>

namespace kuc::controls {

// Round half to even.
inline int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

inline int HalfWidth(int glyphWidth) { return RoundEven(glyphWidth * 0.5); }

// Where a glyph of size glyph is centred in a button of size button.
inline int Centred(int button, int glyph) { return RoundEven((button - glyph) * 0.5); }

enum class GlyphImage { Released, Pressed };

// The image shown, by the button's pins and its press state (two-image glyphs).
inline GlyphImage ShownImage(bool downPinned, bool upPinned, bool pressed) {
  if (downPinned) return GlyphImage::Pressed;
  if (upPinned) return GlyphImage::Released;
  return pressed ? GlyphImage::Pressed : GlyphImage::Released;
}

}  // namespace kuc::controls
