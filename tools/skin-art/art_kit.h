// The drawing kit of the product's artwork: one palette, one type face and the few shapes every picture
// is made of (window frames, title strips, push faces, field wells), so that the default skin's three
// windows and the About window look like one family.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace kuc::art {

// The palette. Blues and slate greys; the accent is the colour of the push buttons.
namespace colours {
inline const QColor kFrame{0x5E, 0x73, 0x8D};         // the one-pixel outline of every window
inline const QColor kHeadTop{0x3C, 0x62, 0x92};       // title strip, top and bottom of its gradient
inline const QColor kHeadBottom{0x27, 0x45, 0x6C};
inline const QColor kHeadAccent{0x5C, 0xA8, 0xE8};    // the line under the title strip
inline const QColor kGreyTop{0xA4, 0xAC, 0xB6};       // the inactive title strip
inline const QColor kGreyBottom{0x8C, 0x95, 0xA0};
inline const QColor kGreyAccent{0xB8, 0xBF, 0xC7};
inline const QColor kGreyText{0xEE, 0xF0, 0xF2};
inline const QColor kBodyTop{0xF1, 0xF4, 0xF8};       // window body
inline const QColor kBodyBottom{0xE2, 0xE8, 0xEF};
inline const QColor kPage{0xF6, 0xF8, 0xFB};          // notebook pages and the selected tab
inline const QColor kTabIdle{0xDC, 0xE3, 0xEB};       // the tab of the hidden page
inline const QColor kLine{0xB3, 0xC0, 0xCE};          // borders of pages, tabs, wells and the list
inline const QColor kWell{0xFF, 0xFF, 0xFF};          // behind fields and the result list
inline const QColor kStripe{0xF2, 0xF6, 0xFA};        // every other row of the result list
inline const QColor kGutter{0xE4, 0xEC, 0xF6};        // the list's copy-icon column
inline const QColor kAccentTop{0x3F, 0x8C, 0xDB};     // push buttons, released
inline const QColor kAccentBottom{0x27, 0x6B, 0xBB};
inline const QColor kAccentEdge{0x1D, 0x55, 0x97};
inline const QColor kPressedTop{0x1F, 0x5A, 0x9E};    // push buttons, pressed
inline const QColor kPressedBottom{0x2A, 0x6C, 0xB6};
inline const QColor kPressedEdge{0x17, 0x45, 0x7C};
inline const QColor kClose{0xD2, 0x45, 0x45};         // the close button, pressed
inline const QColor kInk{0x22, 0x30, 0x3F};           // dark text on light ground
inline const QColor kSoftInk{0x60, 0x70, 0x84};       // captions and hints
inline const QColor kNight{0x16, 0x29, 0x44};         // the About window's ground
inline const QColor kDusk{0x2A, 0x4D, 0x7A};
}  // namespace colours

// DejaVu Sans at a pixel size, the face the window layer shows "MS Sans Serif" 8 pt in (11 pixels).
QFont Face(int pixelSize, bool bold = false, bool condensed = false);

// A transparent image of a size, to paint on.
QImage Blank(int width, int height);
// An opaque image of a size filled with a colour.
QImage Filled(int width, int height, const QColor& colour);

// A painter with antialiasing for shapes and text.
void Smooth(QPainter& painter);

// A vertical gradient over a rectangle.
void FillVertical(QPainter& painter, const QRectF& area, const QColor& top, const QColor& bottom);

// A rounded rectangle with a one-pixel border, placed on whole pixels: area covers the outer pixels.
void RoundedBox(QPainter& painter, const QRect& area, double radius, const QBrush& fill, const QColor& edge);

// Text centred in a rectangle, with an optional one-pixel shadow beneath it.
void CentredText(QPainter& painter, const QRectF& area, const QString& text, const QFont& font, const QColor& ink,
                 const QColor& shadow = Qt::transparent);

// The largest of the sizes that fits the text into width pixels, in the given style.
QFont FittingFace(const QString& text, int width, int largest, bool bold, bool condensed = false);

// The part of a picture under a rectangle.
QImage Part(const QImage& picture, const QRect& area);

// A button glyph: the released and the pressed face side by side, each one button wide.
QImage SideBySide(const QImage& released, const QImage& pressed);

// Paints one picture onto another at a point.
void Put(QImage& target, const QImage& picture, int left, int top);

}  // namespace kuc::art
