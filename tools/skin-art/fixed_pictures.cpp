// The converter's fixed pictures: the program icon (a blue tile with two opposed arrows, one quantity
// turned into another), and the About window with the product's name, its credits and notices.
#include <QPainterPath>
#include <QRadialGradient>

#include "converter/resources/about_words.h"
#include "tools/skin-art/art_kit.h"
#include "tools/skin-art/pictures.h"
#include "tools/skin-art/skin_layout.h"

namespace kuc::art {
namespace {

using namespace colours;
namespace L = layout;

// The icon drawn into a square of side pixels, at any size.
void DrawIcon(QPainter& painter, double side, const QPointF& at) {
  // Positions and arrow strokes are fractions of side, so one drawing serves every size; only the
  // outline stays one unit wide. The save and restore pair also undoes the translation and the
  // render hints, which lets DrawAboutTexts go on painting in window coordinates after placing the
  // icon.
  painter.save();
  painter.translate(at);
  Smooth(painter);
  const double radius = side * 0.22;
  QLinearGradient fill(0, 0, 0, side);
  fill.setColorAt(0, kAccentTop.lighter(108));
  fill.setColorAt(1, kPressedTop);
  painter.setPen(QPen(kAccentEdge.darker(110), 1.0));
  painter.setBrush(fill);
  // Inset by half a pixel so that the one-pixel outline falls on whole pixels and stays inside the
  // square.
  painter.drawRoundedRect(QRectF(0.5, 0.5, side - 1, side - 1), radius, radius);
  // A faint sheen over the upper half.
  QLinearGradient sheen(0, 0, 0, side / 2);
  sheen.setColorAt(0, QColor(255, 255, 255, 60));
  sheen.setColorAt(1, QColor(255, 255, 255, 0));
  painter.setPen(Qt::NoPen);
  painter.setBrush(sheen);
  // The sheen's box ends at side / 2 + 1.5, just below its gradient's end at side / 2. Past its
  // last stop a gradient keeps that colour, here fully transparent, so no lower edge shows.
  painter.drawRoundedRect(QRectF(1.5, 1.5, side - 3, side / 2), radius * 0.8, radius * 0.8);

  // At side 32 the shafts run from x 7.04 to 24.96, at y 11.2 and 21.12, with a pen 2.72 wide. The
  // heads reach 6.08 above and below their shafts and so share some rows, but they stay apart
  // because one sits at the right end and the other at the left.
  const double pen = side * 0.085;
  const double head = side * 0.19;
  const double left = side * 0.22;
  const double right = side * 0.78;
  const double upper = side * 0.35;
  const double lower = side * 0.66;
  painter.setPen(QPen(Qt::white, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QPointF(left, upper), QPointF(right, upper));
  painter.drawPolyline(
      QPolygonF{QPointF(right - head, upper - head), QPointF(right, upper), QPointF(right - head, upper + head)});
  painter.setPen(QPen(QColor(0xD6, 0xEA, 0xFF), pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawLine(QPointF(right, lower), QPointF(left, lower));
  painter.drawPolyline(
      QPolygonF{QPointF(left + head, lower - head), QPointF(left, lower), QPointF(left + head, lower + head)});
  painter.restore();
}

QImage Icon(int side) {
  QImage icon = Blank(side, side);
  QPainter painter(&icon);
  DrawIcon(painter, side, QPointF(0, 0));
  return icon;
}

// At 16 pixels the arrows are set pixel by pixel, so that they stay sharp: W white, L light blue.
QImage SmallIcon() {
  // Sixteen rows of sixteen characters, read as kArrows[y][x]; a dot leaves the tile's own pixel.
  // A row of another length would shift the arrow or make the loops below read past its end.
  static const char* const kArrows[] = {
      "................", ".........WW.....", ".........WWW....", "..WWWWWWWWWWW...",
      "..WWWWWWWWWWW...", ".........WWW....", ".........WW.....", "................",
      "................", ".....LL.........", "....LLL.........", "...LLLLLLLLLLL..",
      "...LLLLLLLLLLL..", "....LLL.........", ".....LL.........", "................",
  };
  QImage icon = Blank(16, 16);
  QPainter painter(&icon);
  Smooth(painter);
  QLinearGradient fill(0, 0, 0, 16);
  fill.setColorAt(0, kAccentTop.lighter(108));
  fill.setColorAt(1, kPressedTop);
  painter.setPen(QPen(kAccentEdge.darker(110), 1));
  painter.setBrush(fill);
  // The radius 3.5 follows DrawIcon's proportion, 16 * 0.22 = 3.52, so the small tile matches the
  // larger ones.
  painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3.5, 3.5);
  // Painting is finished before the loops write to the image directly. setPixelColor replaces a
  // pixel instead of blending, which keeps the arrows' edges hard.
  painter.end();
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (kArrows[y][x] == 'W') icon.setPixelColor(x, y, Qt::white);
      if (kArrows[y][x] == 'L') icon.setPixelColor(x, y, QColor(0xD6, 0xEA, 0xFF));
    }
  }
  return icon;
}

// Holds neither words nor buttons, because FixedPictures also cuts the backgrounds of the button
// faces out of it.
QImage AboutGround() {
  QImage image = Filled(L::kAboutWindow.width(), L::kAboutWindow.height(), kNight);
  QPainter painter(&image);
  Smooth(painter);
  const QRectF all(0, 0, image.width(), image.height());
  // The gradient runs from the bottom left corner, kNight, to the top right one, kDusk.
  QLinearGradient ground(0, image.height(), image.width(), 0);
  ground.setColorAt(0, kNight);
  ground.setColorAt(1, kDusk);
  painter.fillRect(all, ground);
  QRadialGradient glow(QPointF(70, 60), 170);
  glow.setColorAt(0, QColor(0x5C, 0xA8, 0xE8, 46));
  glow.setColorAt(1, QColor(0x5C, 0xA8, 0xE8, 0));
  // The glow can be filled over the whole window: beyond its radius of 170 the last, transparent
  // colour continues.
  painter.fillRect(all, glow);
  painter.fillRect(QRect(0, 0, image.width(), 3), kHeadAccent);
  painter.setPen(QColor(0x0C, 0x1A, 0x2D));
  painter.setBrush(Qt::NoBrush);
  // On whole coordinates an antialiased one-pixel line would spread over two rows of pixels. The
  // outline of drawRect covers one pixel more than the given size each way, hence the - 1.
  // Antialiasing comes back for the rounded boxes below.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.drawRect(0, 0, image.width() - 1, image.height() - 1);
  painter.setRenderHint(QPainter::Antialiasing, true);

  // The column of the two buttons and the version: a quiet panel.
  RoundedBox(painter, QRect(313, 39, 84, 146), 5, QColor(255, 255, 255, 14), QColor(255, 255, 255, 40));
  // The window writes its version in white at 357,156; a badge holds the place, with its caption above.
  const QRect badge(352, 154, 32, 17);
  painter.setFont(Face(9, false, true));
  painter.setPen(QColor(0x9F, 0xB9, 0xD8));
  // The caption's box is derived from the badge: 342,140, 52 wide and 12 high, so it is centred
  // over the badge and ends two pixels above it.
  painter.drawText(QRect(badge.x() - 10, badge.y() - 14, badge.width() + 20, 12), Qt::AlignCenter, "Version");
  RoundedBox(painter, badge, 4, QColor(0x27, 0x6B, 0xBB, 200), QColor(0x5C, 0xA8, 0xE8, 160));
  return image;
}

// The words, from the table the About window reads them from to a screen reader (Windows-1252, which
// is Latin-1 for every character they hold).
void DrawAboutTexts(QPainter& painter) {
  namespace words = resources::about;
  // Points given to drawText are baselines, not top edges, and that goes for credit.top and
  // kNoticesTop as well: a credit's role stands on credit.top and the name on a baseline 14 pixels
  // lower.
  Smooth(painter);
  DrawIcon(painter, 64, QPointF(24, 28));
  painter.setPen(Qt::white);
  painter.setFont(Face(26, true));
  painter.drawText(QPointF(104, 56), QString::fromLatin1(words::kName));
  painter.setPen(QColor(0xBF, 0xD6, 0xF0));
  painter.setFont(Face(19));
  painter.drawText(QPointF(104, 83), QString::fromLatin1(words::kKind));

  painter.setFont(Face(11));
  painter.setPen(QColor(0xA9, 0xC2, 0xE0));
  painter.drawText(QPointF(24, 119), QString::fromLatin1(words::kTagline));
  painter.fillRect(QRect(24, 130, 272, 1), QColor(255, 255, 255, 46));

  for (const words::Credit& credit : words::kCredits) {
    painter.setFont(Face(9, true));
    painter.setPen(QColor(0x7F, 0x9C, 0xC0));
    painter.drawText(QPointF(24, credit.top), QString::fromLatin1(credit.role).toUpper());
    painter.setFont(Face(11));
    painter.setPen(Qt::white);
    painter.drawText(QPointF(24, credit.top + 14), QString::fromLatin1(credit.who));
  }

  painter.fillRect(QRect(24, 214, 352, 1), QColor(255, 255, 255, 30));
  painter.setFont(Face(9));
  painter.setPen(QColor(0x8F, 0xA8, 0xC6));
  int baseline = words::kNoticesTop;
  for (const char* notice : words::kNotices) {
    painter.drawText(QPointF(24, baseline), QString::fromLatin1(notice));
    baseline += words::kNoticeStep;
  }
}

// An About button: the skin's push-button look, larger, on the dark ground.
QImage AboutFace(const QImage& ground, const QString& label, bool pressed) {
  // Starting from the ground under the button lets the window's own gradient show outside the
  // rounded corners. The copy shares its pixels until the painter opens, so the caller's image
  // stays unchanged for the other face.
  QImage face = ground;
  QPainter painter(&face);
  Smooth(painter);
  QLinearGradient fill(0, 0, 0, face.height());
  fill.setColorAt(0, pressed ? kPressedTop : kAccentTop);
  fill.setColorAt(1, pressed ? kPressedBottom : kAccentBottom);
  RoundedBox(painter, QRect(0, 0, face.width(), face.height()), 4, fill,
             pressed ? kPressedEdge : QColor(0x6F, 0xB4, 0xF0));
  // The light line starts and ends 4 pixels from the sides, the corner radius, so it stays on the
  // straight part of the top edge.
  if (!pressed) painter.fillRect(QRect(4, 1, face.width() - 8, 1), QColor(255, 255, 255, 80));
  // A pressed face sets its label one pixel lower, as if pushed in.
  CentredText(painter, QRectF(0, pressed ? 1 : 0, face.width(), face.height() - 1), label, Face(11, true), Qt::white,
              QColor(0, 0, 0, 80));
  return face;
}

QImage AboutGlyph(const QImage& ground, const QRect& place, const QString& label) {
  const QImage under = Part(ground, place);
  return SideBySide(AboutFace(under, label, false), AboutFace(under, label, true));
}

}  // namespace

Pictures FixedPictures() {
  Pictures pictures;
  QImage about = AboutGround();
  // Taken before the words are painted, so that the button faces are cut from the bare ground.
  // Painting on "about" afterwards detaches it and leaves this copy as it was.
  const QImage ground = about;
  {
    // The inner block closes the painter before the picture is stored in the map.
    QPainter painter(&about);
    DrawAboutTexts(painter);
  }
  pictures["about"] = about;
  pictures["aboutok"] = AboutGlyph(ground, L::kAboutOk, "OK");
  pictures["aboutwebsite"] = AboutGlyph(ground, L::kAboutWeb, "Web Site");
  // The skin-art program keeps transparency only for names in this map that begin with
  // "programicon"; other pictures with an alpha channel are flattened. A renamed icon would lose
  // its transparent corners.
  pictures["programicon"] = Icon(32);
  pictures["programicon16"] = SmallIcon();
  return pictures;
}

Pictures DesktopIcons() {
  Pictures icons{{"16x16", SmallIcon()}};
  // arg() replaces both %1 marks, so 48 gives the key "48x48", which becomes the file name. Size
  // 16 is left out of the loop because it has its own pixel-set drawing.
  for (const int side : {32, 48, 64, 128, 256}) icons[QString("%1x%1").arg(side)] = Icon(side);
  return icons;
}

}  // namespace kuc::art
