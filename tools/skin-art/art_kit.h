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

// A skin's palette: the colours every picture of its three windows is drawn in.
struct Palette {
  QColor frame;                // the one-pixel outline of every window
  QColor headTop, headBottom;  // title strip, top and bottom of its gradient
  QColor headAccent;           // the line under the title strip, the shown tab's top
  QColor headText;             // the title
  QColor greyTop, greyBottom;  // the inactive title strip
  QColor greyAccent;
  QColor greyText;
  QColor bodyTop, bodyBottom;                     // window body
  QColor page;                                    // notebook pages and the shown tab
  QColor tabIdle;                                 // the tab of the hidden page
  QColor line;                                    // borders of pages, tabs, wells and the list
  QColor well;                                    // behind fields and the result list
  QColor stripe;                                  // every other row of the result list
  QColor gutter;                                  // the list's copy-icon column
  QColor accentTop, accentBottom, accentEdge;     // push buttons, released
  QColor pressedTop, pressedBottom, pressedEdge;  // push buttons, pressed
  QColor close;                                   // the close button, pressed
  QColor ink;                                     // text on the body and pages
  QColor softInk;                                 // captions, hints, the hidden page's tab
  QColor iconBack, iconFront, iconLines;          // the copy icon's two sheets and its writing
};

// "Kavrin Blue", the default skin: slate-blue title strips over light, cool bodies.
const Palette& BluePalette();
// "Kavrin Night": deep slate windows with light text; the result list keeps a light well, since the
// list writes its unit names in black.
const Palette& NightPalette();

// The colours of the fixed pictures (About window, program icon): the default skin's family.
namespace colours {
inline const QColor kHeadAccent{0x5C, 0xA8, 0xE8};
inline const QColor kAccentTop{0x2C, 0x70, 0xBA};
inline const QColor kAccentBottom{0x1F, 0x5A, 0x9E};
inline const QColor kAccentEdge{0x17, 0x48, 0x7F};
inline const QColor kPressedTop{0x1A, 0x4B, 0x84};
inline const QColor kPressedBottom{0x23, 0x5C, 0x9C};
inline const QColor kPressedEdge{0x12, 0x3A, 0x66};
inline const QColor kNight{0x16, 0x29, 0x44};  // the About window's ground
inline const QColor kDusk{0x2A, 0x4D, 0x7A};
}  // namespace colours

// DejaVu Sans at a pixel size, the face the window layer shows "MS Sans Serif" 8 pt in (11 pixels).
QFont Face(int pixelSize, bool bold = false, bool condensed = false);

// A transparent image of a size, to paint on.
QImage Blank(int width, int height);
// An opaque image of a size filled with a colour. At a scale of 2 it holds twice the pixels each way and
// is painted on in the same coordinates (its device pixel ratio), so that one drawing gives both sizes.
QImage Filled(int width, int height, const QColor& colour, int scale = 1);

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

// The part of a picture under a rectangle (in the picture's own coordinates, whatever its scale).
QImage Part(const QImage& picture, const QRect& area);

// A button glyph: the released and the pressed face side by side, each one button wide.
QImage SideBySide(const QImage& released, const QImage& pressed);

// Paints one picture onto another at a point.
void Put(QImage& target, const QImage& picture, int left, int top);

}  // namespace kuc::art
