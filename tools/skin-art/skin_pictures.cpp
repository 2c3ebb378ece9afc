// The default skin: slate-blue title strips over light, cool bodies; blue push buttons with white labels;
// fields and the result list on white wells. Every button is drawn on the part of its window's
// background it will stand on, so that its rounded corners meet the ground exactly.
#include <QPainterPath>
#include <algorithm>
#include <utility>
#include <vector>

#include "art_kit.h"
#include "pictures.h"
#include "skin_layout.h"

namespace kuc::art {
namespace {

using namespace colours;
namespace L = layout;

enum class HeadButton { Menu, Minimise, Close };

// The window's outline, its title strip with the title, and its body.
QImage WindowGround(const QRect& window, const QString& title, bool inactive) {
  QImage image = Filled(window.width(), window.height(), kBodyBottom);
  QPainter painter(&image);
  Smooth(painter);
  const int w = window.width();
  const int h = window.height();
  FillVertical(painter, QRectF(1, L::kHeadHeight, w - 2, h - L::kHeadHeight - 1), kBodyTop, kBodyBottom);
  FillVertical(painter, QRectF(1, 1, w - 2, L::kHeadHeight - 2), inactive ? kGreyTop : kHeadTop,
               inactive ? kGreyBottom : kHeadBottom);
  painter.fillRect(QRect(1, 1, w - 2, 1), (inactive ? kGreyTop : kHeadTop).lighter(118));
  painter.fillRect(QRect(1, L::kHeadHeight - 1, w - 2, 1), inactive ? kGreyAccent : kHeadAccent);
  CentredText(painter, QRectF(0, 1, w, L::kHeadHeight - 2), title, Face(11, true),
              inactive ? kGreyText : QColor(Qt::white), QColor(0, 0, 0, inactive ? 40 : 90));
  painter.setPen(kFrame);
  painter.setBrush(Qt::NoBrush);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.drawRect(0, 0, w - 1, h - 1);
  return image;
}

void DrawHeadGlyph(QPainter& painter, HeadButton kind, const QSize& size, int shift, const QColor& ink) {
  painter.save();
  painter.translate(0, shift);
  const int w = size.width();
  switch (kind) {
    case HeadButton::Menu:  // three short bars
      for (int row = 0; row < 3; ++row) painter.fillRect(QRect(w / 2 - 4, 3 + 3 * row, 8, 1), ink);
      break;
    case HeadButton::Minimise:
      painter.fillRect(QRect(2, 8, w - 4, 2), ink);
      break;
    case HeadButton::Close: {
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
      const QPointF centre(w / 2.0, size.height() / 2.0);
      painter.drawLine(centre + QPointF(-2.8, -2.8), centre + QPointF(2.8, 2.8));
      painter.drawLine(centre + QPointF(2.8, -2.8), centre + QPointF(-2.8, 2.8));
      break;
    }
  }
  painter.restore();
}

// A title-strip button: a faint raised tile when released, a sunken (or, for close, red) one pressed.
QImage HeadFace(const QImage& ground, HeadButton kind, bool pressed, bool inactive) {
  QImage face = ground;
  QPainter painter(&face);
  Smooth(painter);
  const QRect box(0, 0, face.width(), face.height());
  if (inactive) {
    RoundedBox(painter, box, 2.5, QColor(255, 255, 255, 30), QColor(255, 255, 255, 60));
    DrawHeadGlyph(painter, kind, face.size(), 0, kGreyText);
  } else if (!pressed) {
    RoundedBox(painter, box, 2.5, QColor(255, 255, 255, 34), QColor(255, 255, 255, 80));
    DrawHeadGlyph(painter, kind, face.size(), 0, Qt::white);
  } else {
    const QColor fill = kind == HeadButton::Close ? kClose : QColor(0, 0, 0, 70);
    RoundedBox(painter, box, 2.5, fill, QColor(0, 0, 0, 90));
    DrawHeadGlyph(painter, kind, face.size(), 1, Qt::white);
  }
  return face;
}

QImage HeadButtonGlyph(const QImage& ground, const QRect& place, HeadButton kind) {
  const QImage under = Part(ground, place);
  return SideBySide(HeadFace(under, kind, false, false), HeadFace(under, kind, true, false));
}

// The inactive header: the grey title strip with the title and the grey header buttons at their places.
QImage GreyHead(const QRect& window, const QString& title, const std::vector<std::pair<QRect, HeadButton>>& buttons) {
  const QImage grey = WindowGround(window, title, true);
  QImage head = Part(grey, QRect(0, 0, window.width(), L::kHeadHeight));
  for (const auto& [place, kind] : buttons) Put(head, HeadFace(Part(grey, place), kind, false, true), place.x(), place.y());
  return head;
}

// A push button with its label: blue with a light top edge, darker and one pixel lower when pressed.
QImage PushFace(const QImage& ground, const QString& label, bool pressed) {
  QImage face = ground;
  QPainter painter(&face);
  Smooth(painter);
  const QRect box(0, 0, face.width(), face.height());
  QLinearGradient fill(0, 0, 0, face.height());
  fill.setColorAt(0, pressed ? kPressedTop : kAccentTop);
  fill.setColorAt(1, pressed ? kPressedBottom : kAccentBottom);
  RoundedBox(painter, box, 3, fill, pressed ? kPressedEdge : kAccentEdge);
  if (!pressed) painter.fillRect(QRect(3, 1, face.width() - 6, 1), QColor(255, 255, 255, 70));
  const QFont font = FittingFace(label, face.width() - 8, 11, true, true);
  CentredText(painter, QRectF(0, pressed ? 1 : 0, face.width(), face.height() - 1), label, font, Qt::white,
              QColor(0, 0, 0, 70));
  return face;
}

QImage PushGlyph(const QImage& ground, const QRect& place, const QString& label) {
  const QImage under = Part(ground, place);
  return SideBySide(PushFace(under, label, false), PushFace(under, label, true));
}

// A notebook tab. Shown (released face): the page's colour with an accent line on top, open at the
// bottom where its page's border leaves a gap. Hidden page's tab (pressed face): lower and greyer.
QImage TabFace(const QImage& ground, const QString& label, bool shown) {
  QImage face = ground;
  QPainter painter(&face);
  Smooth(painter);
  const int left = L::kTabMargin;
  const int right = face.width() - L::kTabMargin;  // exclusive
  const int top = shown ? 0 : 3;
  const double radius = 3;
  QPainterPath outline;
  outline.moveTo(left + 0.5, face.height() + 1);
  outline.lineTo(left + 0.5, top + 0.5 + radius);
  outline.quadTo(left + 0.5, top + 0.5, left + 0.5 + radius, top + 0.5);
  outline.lineTo(right - 0.5 - radius, top + 0.5);
  outline.quadTo(right - 0.5, top + 0.5, right - 0.5, top + 0.5 + radius);
  outline.lineTo(right - 0.5, face.height() + 1);
  QLinearGradient fill(0, top, 0, face.height());
  fill.setColorAt(0, shown ? QColor(Qt::white) : kTabIdle.lighter(104));
  fill.setColorAt(1, shown ? kPage : kTabIdle);
  painter.setBrush(fill);
  painter.setPen(QPen(kLine, 1));
  painter.drawPath(outline);
  if (shown) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(left + 2, 1, right - left - 4, 2), kHeadAccent);
  }
  CentredText(painter, QRectF(left, top + (shown ? 2 : 0), right - left, face.height() - top - (shown ? 2 : 0)), label,
              Face(11, shown), shown ? kInk : kSoftInk);
  return face;
}

QImage TabGlyph(const QImage& ground, const QRect& place, const QString& label) {
  const QImage under = Part(ground, place);
  return SideBySide(TabFace(under, label, true), TabFace(under, label, false));
}

// A white well with a thin border, for a field that has no border of its own.
void Well(QPainter& painter, const QRect& field) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(kLine);
  painter.setBrush(kWell);
  painter.drawRect(field.adjusted(-1, -1, 0, 0));
  painter.restore();
}

// A notebook page: a light panel with a border, open at the top under its own tab.
QImage Page(const QRect& tab, const std::vector<QRect>& wells) {
  const QRect page = L::kNotebook;
  QImage image = Filled(page.width(), page.height(), kPage);
  QPainter painter(&image);
  FillVertical(painter, QRectF(0, 0, page.width(), page.height()), kPage, kPage.darker(103));
  painter.setPen(kLine);
  painter.drawRect(0, 0, page.width() - 1, page.height() - 1);
  const int gapLeft = tab.x() + L::kTabMargin + 1 - page.x();
  const int gapRight = tab.right() - L::kTabMargin - 1 - page.x();  // inclusive
  painter.fillRect(QRect(gapLeft, 0, gapRight - gapLeft + 1, 1), kPage);
  for (const QRect& field : wells) Well(painter, field);
  return image;
}

// A small "copy" picture for the output list, 9 x 9 pixels on the list's icon column: two sheets, the
// front one with two lines of writing.
QImage CopyIcon() {
  static const char* const kRows[] = {
      "bbbbbb...",
      "bwwwwb...",
      "bwwffffff",
      "bwwfwwwwf",
      "bwwfwllwf",
      "bwwfwwwwf",
      "bbbfwllwf",
      "...fwwwwf",
      "...ffffff",
  };
  QImage icon(9, 9, QImage::Format_RGB32);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      QColor colour = kGutter;
      switch (kRows[y][x]) {
        case 'b': colour = QColor(0x7D, 0x93, 0xAE); break;
        case 'f': colour = QColor(0x2B, 0x5E, 0x99); break;
        case 'w': colour = Qt::white; break;
        case 'l': colour = QColor(0x7F, 0xA6, 0xD4); break;
        default: break;
      }
      icon.setPixelColor(x, y, colour);
    }
  }
  return icon;
}

QImage InputGround() {
  QImage image = WindowGround(L::kInputWindow, "Kavrin Unit Converter", false);
  QPainter painter(&image);
  Smooth(painter);
  // An etched line between the quantity row and the category row.
  painter.fillRect(QRect(8, 50, 247, 1), kLine);
  painter.fillRect(QRect(8, 51, 247, 1), QColor(255, 255, 255, 200));
  painter.setFont(Face(10, false, true));
  painter.setPen(kSoftInk);
  painter.drawText(QRect(6, L::kCategoryList.y(), L::kCategoryList.x() - 10, L::kCategoryList.height()),
                   Qt::AlignRight | Qt::AlignVCenter, "Category");
  return image;
}

QImage OutputGround() {
  QImage image = WindowGround(L::kOutputWindow, "Output Measurements", false);
  QPainter painter(&image);
  const QRect list = L::kResultList;
  const QRect panel(list.x() - 2, list.y() - 2, L::kScrollBar.right() + 3 - (list.x() - 2), list.height() + 3);
  painter.setPen(kLine);
  painter.setBrush(kWell);
  painter.drawRect(panel.adjusted(0, 0, -1, -1));
  const int inside = panel.bottom();  // the border's row
  // The icon column, where a click copies (x up to 10 in the list), tinted; a white pixel before the names.
  painter.fillRect(QRect(panel.x() + 1, panel.y() + 1, list.x() + 11 - panel.x(), inside - panel.y() - 1), kGutter);
  for (int row = 1; list.y() + row * L::kLineHeight < inside; row += 2) {
    const int top = list.y() + row * L::kLineHeight;
    const int bottom = std::min(top + L::kLineHeight, inside);
    painter.fillRect(QRect(list.x() + 12, top, list.width() - 12, bottom - top), kStripe);
  }
  // The hint beside the back button, with the icon it speaks of.
  const QImage icon = CopyIcon();
  QImage tile = icon;
  for (int y = 0; y < tile.height(); ++y) {
    for (int x = 0; x < tile.width(); ++x) {
      if (icon.pixelColor(x, y) == kGutter) tile.setPixelColor(x, y, image.pixelColor(10 + x, 208 + y));
    }
  }
  painter.drawImage(10, 208, tile);
  Smooth(painter);
  painter.setFont(Face(10, false, true));
  painter.setPen(kSoftInk);
  painter.drawText(QRect(23, L::kBack.y(), L::kBack.x() - 28, L::kBack.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   "Click an icon to copy its line");
  return image;
}

QImage PrefGround() {
  QImage image = WindowGround(L::kPrefWindow, "Program Configuration", false);
  QPainter painter(&image);
  painter.setPen(kLine);
  painter.setBrush(kPage);
  painter.drawRect(L::kNotebook.adjusted(0, 0, -1, -1));
  return image;
}

}  // namespace

Pictures SkinPictures() {
  Pictures pictures;
  const QImage input = InputGround();
  pictures["input-Image1"] = input;
  pictures["input-QButton"] = HeadButtonGlyph(input, L::kQButton, HeadButton::Menu);
  pictures["input-MinButton"] = HeadButtonGlyph(input, L::kMinButton, HeadButton::Minimise);
  pictures["input-CButton"] = HeadButtonGlyph(input, L::kCButton, HeadButton::Close);
  const std::vector<std::pair<QRect, HeadButton>> headButtons = {
      {L::kQButton, HeadButton::Menu}, {L::kMinButton, HeadButton::Minimise}, {L::kCButton, HeadButton::Close}};
  pictures["input-GreyHead"] = GreyHead(L::kInputWindow, "Kavrin Unit Converter", headButtons);
  pictures["input-Button1"] = PushGlyph(input, L::kConvert, "Convert");

  const QImage output = OutputGround();
  pictures["output-Image1"] = output;
  pictures["output-GreyHead"] = GreyHead(L::kOutputWindow, "Output Measurements", headButtons);
  pictures["output-ColStyleSpeed2"] = PushGlyph(output, L::kBack, "Back");
  pictures["output-ListLab1"] = CopyIcon();

  const QImage pref = PrefGround();
  pictures["preferences-Image1"] = pref;
  pictures["preferences-GreyHead"] =
      GreyHead(L::kPrefWindow, "Program Configuration", {{L::kPrefQButton, HeadButton::Menu}, {L::kPrefCButton, HeadButton::Close}});
  pictures["preferences-PanelA"] = Page(L::kTabA, {L::kPathEdit});
  pictures["preferences-PanelB"] = Page(L::kTabB, {L::kPathEdit});
  pictures["preferences-TabA"] = TabGlyph(pref, L::kTabA, "General");
  pictures["preferences-TabB"] = TabGlyph(pref, L::kTabB, "Advanced");
  pictures["preferences-SavButton"] = PushGlyph(pref, L::kSave, "Save");
  pictures["preferences-HlpButton"] = PushGlyph(pref, L::kHelp, "Help");
  pictures["preferences-CncButton"] = PushGlyph(pref, L::kCancel, "Cancel");
  const QImage pageA = pictures["preferences-PanelA"];
  const QImage pageB = pictures["preferences-PanelB"];
  pictures["preferences-DLButton"] = PushGlyph(pageA, L::kDownload, "Download");
  pictures["preferences-SkinButton"] = PushGlyph(pageA, L::kSideButton, "Browse...");
  pictures["preferences-Detect"] = PushGlyph(pageB, L::kSideButton, "Detect");
  return pictures;
}

}  // namespace kuc::art
