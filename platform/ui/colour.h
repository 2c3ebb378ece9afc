// TColor: the platform's colour value, red in the lowest byte, then green, then blue (0x00BBGGRR), as the
// skin files store it.
#pragma once

#include <QColor>
#include <cstdint>

namespace kuc::ui {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clWindow = 0xFFFFFF;
inline constexpr TColor clWindowText = 0x000000;
inline constexpr TColor clBtnFace = 0xC0C0C0;

inline QColor ToQColor(TColor colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

inline TColor FromQColor(const QColor& colour) {
  return static_cast<TColor>(colour.red()) | (static_cast<TColor>(colour.green()) << 8) |
         (static_cast<TColor>(colour.blue()) << 16);
}

// The 32-bit pixel value of QImage::Format_RGB32 for a colour, to compare pixels exactly.
inline std::uint32_t ToPixel(TColor colour) { return ToQColor(colour).rgb(); }

}  // namespace kuc::ui
