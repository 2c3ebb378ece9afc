// The default skin: slate-blue title strips over light, cool bodies; blue push buttons with white labels;
// fields and the result list on white wells. Every button is drawn on the part of its window's
// background it will stand on, so that its rounded corners meet the ground exactly.
#include <QPainterPath>
#include <algorithm>
#include <utility>
#include <vector>

#include "tools/skin-art/art_kit.h"
#include "tools/skin-art/pictures.h"
#include "tools/skin-art/skin_layout.h"

namespace kuc::art {
namespace {

namespace L = layout;

enum class HeadButton { Menu, Minimise, Close };

// A picture's size in the window's pixels, whatever its scale.
int Wide(const QImage& picture) { return static_cast<int>(picture.deviceIndependentSize().width()); }
int High(const QImage& picture) { return static_cast<int>(picture.deviceIndependentSize().height()); }

// Draws the pictures of one skin in its palette at one scale: every shape is given in the windows' own
// pixels, so the drawing at twice the pixels is the same description, not an enlarged picture.
class Artist {
 public:
  Artist(const Palette& palette, int scale) : c(palette), scale_(scale) {}

  Pictures SkinPictures() const;

 private:
  const Palette& c;
  int scale_;

  // The window's outline, its title strip with the title, and its body.
  QImage WindowGround(const QRect& window, const QString& title, bool inactive) const {
    QImage image = Filled(window.width(), window.height(), c.bodyBottom, scale_);
    QPainter painter(&image);
    Smooth(painter);
    const int w = window.width();
    const int h = window.height();
    FillVertical(painter, QRectF(1, L::kHeadHeight, w - 2, h - L::kHeadHeight - 1), c.bodyTop, c.bodyBottom);
    FillVertical(painter, QRectF(1, 1, w - 2, L::kHeadHeight - 2), inactive ? c.greyTop : c.headTop,
                 inactive ? c.greyBottom : c.headBottom);
    painter.fillRect(QRect(1, 1, w - 2, 1), (inactive ? c.greyTop : c.headTop).lighter(118));
    painter.fillRect(QRect(1, L::kHeadHeight - 1, w - 2, 1), inactive ? c.greyAccent : c.headAccent);
    CentredText(painter, QRectF(0, 1, w, L::kHeadHeight - 2), title, Face(11, true), inactive ? c.greyText : c.headText,
                inactive ? QColor(255, 255, 255, 50) : QColor(0, 0, 0, 90));
    painter.setPen(c.frame);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRect(0, 0, w - 1, h - 1);
    return image;
  }

  void DrawHeadGlyph(QPainter& painter, HeadButton kind, const QSize& size, int shift, const QColor& ink) const {
    painter.save();
    painter.translate(0, shift);
    const int w = size.width();
    switch (kind) {
      case HeadButton::Menu:  // three short bars
        for (int row = 0; row < 3; ++row) painter.fillRect(QRect(w / 2 - 4, 3 + 3 * row, 8, 1), ink);
        break;
      case HeadButton::Minimise: painter.fillRect(QRect(2, 8, w - 4, 2), ink); break;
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
  QImage HeadFace(const QImage& ground, HeadButton kind, bool pressed, bool inactive) const {
    QImage face = ground;
    QPainter painter(&face);
    Smooth(painter);
    const QRect box(0, 0, Wide(face), High(face));
    if (inactive) {
      RoundedBox(painter, box, 2.5, QColor(255, 255, 255, 30), QColor(255, 255, 255, 60));
      DrawHeadGlyph(painter, kind, QSize(Wide(face), High(face)), 0, c.greyText);
    } else if (!pressed) {
      RoundedBox(painter, box, 2.5, QColor(255, 255, 255, 34), QColor(255, 255, 255, 80));
      DrawHeadGlyph(painter, kind, QSize(Wide(face), High(face)), 0, c.headText);
    } else {
      const QColor fill = kind == HeadButton::Close ? c.close : QColor(0, 0, 0, 70);
      RoundedBox(painter, box, 2.5, fill, QColor(0, 0, 0, 90));
      DrawHeadGlyph(painter, kind, QSize(Wide(face), High(face)), 1, c.headText);
    }
    return face;
  }

  QImage HeadButtonGlyph(const QImage& ground, const QRect& place, HeadButton kind) const {
    const QImage under = Part(ground, place);
    return SideBySide(HeadFace(under, kind, false, false), HeadFace(under, kind, true, false));
  }

  // The inactive header: the grey title strip with the title and the grey header buttons at their places.
  QImage GreyHead(const QRect& window, const QString& title,
                  const std::vector<std::pair<QRect, HeadButton>>& buttons) const {
    const QImage grey = WindowGround(window, title, true);
    QImage head = Part(grey, QRect(0, 0, window.width(), L::kHeadHeight));
    for (const auto& [place, kind] : buttons)
      Put(head, HeadFace(Part(grey, place), kind, false, true), place.x(), place.y());
    return head;
  }

  // A push button with its label: blue with a light top edge, darker and one pixel lower when pressed.
  QImage PushFace(const QImage& ground, const QString& label, bool pressed) const {
    QImage face = ground;
    QPainter painter(&face);
    Smooth(painter);
    const QRect box(0, 0, Wide(face), High(face));
    QLinearGradient fill(0, 0, 0, High(face));
    fill.setColorAt(0, pressed ? c.pressedTop : c.accentTop);
    fill.setColorAt(1, pressed ? c.pressedBottom : c.accentBottom);
    RoundedBox(painter, box, 3, fill, pressed ? c.pressedEdge : c.accentEdge);
    if (!pressed) painter.fillRect(QRect(3, 1, Wide(face) - 6, 1), QColor(255, 255, 255, 70));
    const QFont font = FittingFace(label, Wide(face) - 8, 11, true, true);
    CentredText(painter, QRectF(0, pressed ? 1 : 0, Wide(face), High(face) - 1), label, font, Qt::white,
                QColor(0, 0, 0, 70));
    return face;
  }

  QImage PushGlyph(const QImage& ground, const QRect& place, const QString& label) const {
    const QImage under = Part(ground, place);
    return SideBySide(PushFace(under, label, false), PushFace(under, label, true));
  }

  // A notebook tab. Shown (released face): the page's colour with an accent line on top, open at the
  // bottom where its page's border leaves a gap. Hidden page's tab (pressed face): lower and greyer.
  QImage TabFace(const QImage& ground, const QString& label, bool shown) const {
    QImage face = ground;
    QPainter painter(&face);
    Smooth(painter);
    const int left = L::kTabMargin;
    const int right = Wide(face) - L::kTabMargin;  // exclusive
    const int top = shown ? 0 : 3;
    const double radius = 3;
    QPainterPath outline;
    outline.moveTo(left + 0.5, High(face) + 1);
    outline.lineTo(left + 0.5, top + 0.5 + radius);
    outline.quadTo(left + 0.5, top + 0.5, left + 0.5 + radius, top + 0.5);
    outline.lineTo(right - 0.5 - radius, top + 0.5);
    outline.quadTo(right - 0.5, top + 0.5, right - 0.5, top + 0.5 + radius);
    outline.lineTo(right - 0.5, High(face) + 1);
    QLinearGradient fill(0, top, 0, High(face));
    fill.setColorAt(0, shown ? c.page.lighter(103) : c.tabIdle.lighter(104));
    fill.setColorAt(1, shown ? c.page : c.tabIdle);
    painter.setBrush(fill);
    painter.setPen(QPen(c.line, 1));
    painter.drawPath(outline);
    if (shown) {
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.fillRect(QRect(left + 2, 1, right - left - 4, 2), c.headAccent);
    }
    CentredText(painter, QRectF(left, top + (shown ? 2 : 0), right - left, High(face) - top - (shown ? 2 : 0)), label,
                Face(11, shown), shown ? c.ink : c.softInk);
    return face;
  }

  QImage TabGlyph(const QImage& ground, const QRect& place, const QString& label) const {
    const QImage under = Part(ground, place);
    return SideBySide(TabFace(under, label, true), TabFace(under, label, false));
  }

  // A white well with a thin border, for a field that has no border of its own.
  void Well(QPainter& painter, const QRect& field) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(c.line);
    painter.setBrush(c.well);
    painter.drawRect(field.adjusted(-1, -1, 0, 0));
    painter.restore();
  }

  // A notebook page: a light panel with a border, open at the top under its own tab.
  QImage Page(const QRect& tab, const std::vector<QRect>& wells) const {
    const QRect page = L::kNotebook;
    QImage image = Filled(page.width(), page.height(), c.page, scale_);
    QPainter painter(&image);
    FillVertical(painter, QRectF(0, 0, page.width(), page.height()), c.page, c.page.darker(103));
    painter.setPen(c.line);
    painter.drawRect(0, 0, page.width() - 1, page.height() - 1);
    const int gapLeft = tab.x() + L::kTabMargin + 1 - page.x();
    const int gapRight = tab.right() - L::kTabMargin - 1 - page.x();  // inclusive
    painter.fillRect(QRect(gapLeft, 0, gapRight - gapLeft + 1, 1), c.page);
    for (const QRect& field : wells) Well(painter, field);
    return image;
  }

  // The "copy" picture of the output list, 9 x 9 pixels with its top-left corner at a point: two sheets,
  // the front one with two lines of writing. Outlines and lines are one pixel of the picture thick at any
  // scale, so the picture at twice the pixels is finer, not coarser.
  void DrawCopyIcon(QPainter& painter, const QPointF& at) const {
    const double hair = 1.0 / scale_;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.translate(at);
    const auto sheet = [&](const QRectF& area, const QColor& edge) {
      painter.fillRect(area, edge);
      painter.fillRect(area.adjusted(hair, hair, -hair, -hair), c.well.lightness() > 128 ? c.well : QColor(Qt::white));
    };
    sheet(QRectF(0, 0, 6, 7), c.iconBack);
    sheet(QRectF(3, 2, 6, 7), c.iconFront);
    for (const double row : {4.0, 6.0}) painter.fillRect(QRectF(5, row + (1 - hair) / 2, 2, hair), c.iconLines);
    painter.restore();
  }

  QImage CopyIcon() const {
    QImage icon = Filled(9, 9, c.gutter, scale_);
    QPainter painter(&icon);
    DrawCopyIcon(painter, QPointF(0, 0));
    return icon;
  }

  QImage InputGround() const {
    QImage image = WindowGround(L::kInputWindow, "Kavrin Unit Converter", false);
    QPainter painter(&image);
    Smooth(painter);
    // An etched line between the quantity row and the category row.
    painter.fillRect(QRect(8, 50, 247, 1), c.line);
    painter.fillRect(QRect(8, 51, 247, 1), c.bodyTop.lighter(112));
    painter.setFont(Face(10, false, true));
    painter.setPen(c.softInk);
    painter.drawText(QRect(6, L::kCategoryList.y(), L::kCategoryList.x() - 10, L::kCategoryList.height()),
                     Qt::AlignRight | Qt::AlignVCenter, "Category");
    return image;
  }

  QImage OutputGround() const {
    QImage image = WindowGround(L::kOutputWindow, "Output Measurements", false);
    QPainter painter(&image);
    const QRect list = L::kResultList;
    const QRect panel(list.x() - 2, list.y() - 2, L::kScrollBar.right() + 3 - (list.x() - 2), list.height() + 3);
    painter.setPen(c.line);
    painter.setBrush(c.well);
    painter.drawRect(panel.adjusted(0, 0, -1, -1));
    const int inside = panel.bottom();  // the border's row
    // The icon column, where a click copies (x up to 10 in the list), tinted; a white pixel before the names.
    painter.fillRect(QRect(panel.x() + 1, panel.y() + 1, list.x() + 11 - panel.x(), inside - panel.y() - 1), c.gutter);
    for (int row = 1; list.y() + row * L::kLineHeight < inside; row += 2) {
      const int top = list.y() + row * L::kLineHeight;
      const int bottom = std::min(top + L::kLineHeight, inside);
      painter.fillRect(QRect(list.x() + 12, top, list.width() - 12, bottom - top), c.stripe);
    }
    // The hint beside the back button, with the icon it speaks of.
    DrawCopyIcon(painter, QPointF(10, 208));
    Smooth(painter);
    painter.setFont(Face(10, false, true));
    painter.setPen(c.softInk);
    painter.drawText(QRect(23, L::kBack.y(), L::kBack.x() - 28, L::kBack.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     "Click an icon to copy its line");
    return image;
  }

  QImage PrefGround() const {
    QImage image = WindowGround(L::kPrefWindow, "Program Configuration", false);
    QPainter painter(&image);
    painter.setPen(c.line);
    painter.setBrush(c.page);
    painter.drawRect(L::kNotebook.adjusted(0, 0, -1, -1));
    return image;
  }
};

Pictures Artist::SkinPictures() const {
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
      GreyHead(L::kPrefWindow, "Program Configuration",
               {{L::kPrefQButton, HeadButton::Menu}, {L::kPrefCButton, HeadButton::Close}});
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

}  // namespace

Pictures SkinPictures(const Palette& palette, int scale) { return Artist(palette, scale).SkinPictures(); }

}  // namespace kuc::art
