// Whole windows assembled from the pictures, to judge the artwork: the pictures stand where the windows
// put them, and plain stand-ins take the place of the fields, lists, labels and scroll bar the windows
// draw themselves, in the skin's colours and the windows' type face.
#include <QFontMetrics>
#include <algorithm>
#include <vector>

#include "tools/skin-art/art_kit.h"
#include "tools/skin-art/pictures.h"
#include "tools/skin-art/skin_layout.h"

namespace kuc::art {
namespace {

namespace L = layout;
namespace C = skin_colours;

// Ignores the alpha byte and gives an opaque colour, so a plain 0xFFFFFF is solid white.
QColor Rgb(QRgb rgb) { return QColor::fromRgb(rgb); }

// Undoes SideBySide: the left half is the released face, the right half the pressed one. The width
// is halved in whole pixels, so a glyph 168 wide gives two faces of 84.
QImage Released(const QImage& glyph) { return glyph.copy(0, 0, glyph.width() / 2, glyph.height()); }
QImage Pressed(const QImage& glyph) { return glyph.copy(glyph.width() / 2, 0, glyph.width() / 2, glyph.height()); }

// Stands in for an edit field or, with dropDown, a closed list box. Without a border the pen is
// transparent and just the fill shows.
void Field(QPainter& painter, const QRect& place, const QString& text, bool dropDown, bool border = true) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(border ? QColor(0x8A, 0x98, 0xA8) : QColor(Qt::transparent));
  painter.setBrush(Rgb(C::kField));
  painter.drawRect(place.adjusted(0, 0, -1, -1));
  painter.setFont(Face(11));
  painter.setPen(Rgb(C::kFieldText));
  // For a field 100 wide at x 0 the text may use columns 4 to 81 and the arrow takes 83 to 98,
  // leaving column 99 to the border. The right margin is kept without an arrow too.
  painter.drawText(place.adjusted(4, 0, -18, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
  if (dropDown) {
    const QRect arrow(place.right() - 16, place.y() + 1, 16, place.height() - 2);
    painter.fillRect(arrow, QColor(0xE8, 0xEC, 0xF0));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(QColor(0x44, 0x50, 0x60));
    painter.setPen(Qt::NoPen);
    const QPointF c = QRectF(arrow).center();
    painter.drawPolygon(QPolygonF{c + QPointF(-3.5, -1.5), c + QPointF(3.5, -1.5), c + QPointF(0, 2.5)});
  }
  painter.restore();
}

// The text starts at the top left of its place and breaks at line feeds; wrap adds breaks between
// words when a line is too wide.
void Text(QPainter& painter, const QRect& place, const QString& text, QRgb ink, bool bold = false, bool wrap = false) {
  painter.save();
  painter.setFont(Face(11, bold));
  painter.setPen(Rgb(ink));
  painter.drawText(place, Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0), text);
  painter.restore();
}

// A transparent group box as the window draws one: an etched frame open under its caption.
void Group(QPainter& painter, const QRect& place, const QString& caption) {
  // After the translation all coordinates count from the box's own corner. The frame's top edge
  // lies at h - 8 and h - 7, level with the caption rather than above it, so its height follows
  // the font.
  painter.save();
  painter.translate(place.topLeft());
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QFont font = Face(11);
  const int h = QFontMetrics(font).height();
  const int tw = QFontMetrics(font).horizontalAdvance(caption);
  const int W = place.width();
  const int H = place.height();
  // Joins the points by straight lines, each to the one before; antialiasing is off, so every line
  // stays one pixel thick.
  const auto path = [&](QRgb colour, std::initializer_list<QPoint> points) {
    painter.setPen(Rgb(colour));
    const std::vector<QPoint> p(points);
    for (std::size_t i = 1; i < p.size(); ++i) painter.drawLine(p[i - 1], p[i]);
  };
  // Each edge is a shadow line with a highlight line next to it, which gives the engraved look:
  // shadow at x 0 and highlight at 1 on the left, W - 2 and W - 1 on the right. The top edge is
  // left open for the caption, which starts at 12: with a caption 80 wide the edge stops at 10 and
  // resumes at 94, two pixels clear of the text on either side.
  path(C::kGroupHiLite, {{1, H - 3}, {1, h - 7}, {10, h - 7}});
  path(C::kGroupHiLite, {{tw + 14, h - 7}, {W - 2, h - 7}});
  path(C::kGroupHiLite, {{W - 1, h - 7}, {W - 1, H - 1}, {0, H - 1}});
  path(C::kGroupShadow, {{0, H - 2}, {0, h - 8}, {10, h - 8}});
  path(C::kGroupShadow, {{tw + 14, h - 8}, {W - 1, h - 8}});
  path(C::kGroupShadow, {{W - 2, h - 6}, {W - 2, H - 2}, {1, H - 2}});
  painter.setFont(font);
  painter.setPen(Rgb(C::kLabelText));
  painter.drawText(QPoint(12, QFontMetrics(font).ascent()), caption);
  painter.restore();
}

// The thumb has a fixed place and height, independent of the number of rows shown.
void ScrollBar(QPainter& painter, const QRect& place) {
  painter.save();
  painter.fillRect(place, QColor(0xE6, 0xE9, 0xED));
  painter.fillRect(QRect(place.x() + 3, place.y() + 18, place.width() - 6, 40), QColor(0xA7, 0xB1, 0xBD));
  painter.restore();
}

// The faces are looked up as owner + "-QButton" and so on. As everywhere in these previews, at()
// throws std::out_of_range when the map lacks a picture, so renaming a picture in the skin means
// renaming it here.
void HeadButtons(QImage& window, const Pictures& s, const QString& owner, bool withMinimise) {
  Put(window, Released(s.at(owner + "-QButton")), L::kQButton.x(), L::kQButton.y());
  if (withMinimise) Put(window, Released(s.at(owner + "-MinButton")), L::kMinButton.x(), L::kMinButton.y());
  Put(window, Released(s.at(owner + "-CButton")), L::kCButton.x(), L::kCButton.y());
}

QImage InputWindow(const Pictures& s, bool inactive, bool pressed) {
  // The copy is painted on, never the picture in the map, so the same map serves every preview.
  QImage window = s.at("input-Image1").convertToFormat(QImage::Format_RGB32);
  HeadButtons(window, s, "input", true);
  // Painted over the released close button that HeadButtons has just put in the same place.
  if (pressed) Put(window, Pressed(s.at("input-CButton")), L::kCButton.x(), L::kCButton.y());
  const QImage convert = s.at("input-Button1");
  Put(window, pressed ? Pressed(convert) : Released(convert), L::kConvert.x(), L::kConvert.y());
  QPainter painter(&window);
  Smooth(painter);
  Field(painter, L::kQuantity, "34", false);
  Field(painter, L::kUnitList, "centimetres", true);
  Field(painter, L::kCategoryList, "Length", true);
  // Put opens a painter of its own, and Qt allows only one at a time on an image. This one must
  // therefore end before the grey strip is put on; the output window keeps the same order.
  painter.end();
  // Comes last so that the inactive strip covers the active one and whatever was drawn within its
  // area.
  if (inactive) Put(window, s.at("input-GreyHead"), 0, 0);
  return window;
}

QImage OutputWindow(const Pictures& s, bool inactive) {
  QImage window = s.at("output-Image1").convertToFormat(QImage::Format_RGB32);
  HeadButtons(window, s, "input", true);  // the output window borrows them
  Put(window, Released(s.at("output-ColStyleSpeed2")), L::kBack.x(), L::kBack.y());
  QPainter painter(&window);
  Smooth(painter);
  Text(painter, L::kSentence, "The length 34 centimetres can also be expressed as the following:-", C::kLabelText,
       false, true);
  // Fixed sample lines, name and value parted by a bar; nothing here is calculated. They belong to
  // the 34 centimetres of the sentence above and of the input window's fields, so a new sample
  // quantity means new values in all three.
  const QStringList rows = {"millimetres|340",
                            "centimetres|34",
                            "metres|0.34",
                            "kilometres|0.00034",
                            "inches|13.385827",
                            "feet|1.1154856",
                            "feet and inches|1 ft 1.39 in",
                            "yards|0.3718285",
                            "miles|0.00021127",
                            "nautical miles|0.00018359",
                            "furlongs|0.00169"};
  const QImage icon = s.at("output-ListLab1");
  // Rows that reach below the list are cut off at its edge instead of running into the window's
  // frame. The clip is lifted again before the scroll bar, which has a place of its own.
  painter.setClipRect(L::kResultList);
  for (int r = 0; r < rows.size(); ++r) {
    // Row r starts r line heights below the top of the list. The icon hangs from that position,
    // while the texts are placed by baseline, hence the font's ascent added to a top margin of two
    // pixels.
    const int y = L::kResultList.y() + r * L::kLineHeight;
    painter.drawImage(L::kResultList.x() + L::kIconLeft, y + L::kIconTop, icon);
    const QStringList columns = rows[r].split('|');
    painter.setFont(Face(11));
    painter.setPen(Qt::black);
    painter.drawText(QPoint(L::kResultList.x() + 13, y + 2 + QFontMetrics(Face(11)).ascent()), columns[0]);
    painter.setPen(Rgb(C::kListText));
    painter.drawText(QPoint(L::kResultList.x() + L::kValueColumn, y + 2 + QFontMetrics(Face(11)).ascent()), columns[1]);
  }
  painter.setClipping(false);
  ScrollBar(painter, L::kScrollBar);
  painter.end();
  if (inactive) Put(window, s.at("output-GreyHead"), 0, 0);
  return window;
}

// Shows the first notebook page when general is true and the second otherwise. The page is
// assembled as a picture of its own, in coordinates counted from its corner, and only then put
// into the window, so the places used for its contents are not window coordinates.
QImage PrefWindow(const Pictures& s, bool general, bool inactive) {
  QImage window = s.at("preferences-Image1").convertToFormat(QImage::Format_RGB32);
  Put(window, Released(s.at("input-QButton")), L::kPrefQButton.x(), L::kPrefQButton.y());
  Put(window, Released(s.at("input-CButton")), L::kPrefCButton.x(), L::kPrefCButton.y());
  QImage page = s.at(general ? "preferences-PanelA" : "preferences-PanelB").convertToFormat(QImage::Format_RGB32);
  {
    // This painter lives only in the inner block, because the buttons are put onto the same page
    // afterwards through painters of their own.
    QPainter painter(&page);
    Smooth(painter);
    if (general) {
      Group(painter, L::kGroup1, "Interface Skin");
      Field(painter, L::kPathEdit, "C:\\Program Files\\Kavrin\\default.kcs", false, false);
      Text(painter, QRect(13, 40, 299, 41),
           "Name : Kavrin Blue\nAuthor : Brevane New Media\nE-Mail : skins@kavrin.example", C::kLabelText);
      Group(painter, L::kGroup2, "Conversion Data File");
      Text(painter, QRect(13, 112, 230, 14), "The current data file was last updated on:-", C::kLabelText);
      Text(painter, QRect(13, 128, 230, 14), "Monday 5th September, 2022", C::kLabelText, true);
    } else {
      Group(painter, L::kGroup3, "Proxy Settings");
      Field(painter, L::kPathEdit, "", false, false);
      Text(painter, QRect(13, 40, 299, 41),
           "The above text-entry field should be left blank unless you are unable to access the remote data files.  "
           "This is typical of Intranets.  The format of entry is:-",
           C::kLabelText, false, true);
      Text(painter, QRect(13, 85, 299, 14), "[username:password@]proxy_address:port_number", C::kLabelText);
    }
  }
  if (general) {
    Put(page, Released(s.at("preferences-SkinButton")), L::kSideButton.x(), L::kSideButton.y());
    Put(page, Released(s.at("preferences-DLButton")), L::kDownload.x(), L::kDownload.y());
  } else {
    Put(page, Released(s.at("preferences-Detect")), L::kSideButton.x(), L::kSideButton.y());
  }
  // The page goes in before the tabs, so the tabs lie on top wherever the two overlap.
  Put(window, page, L::kNotebook.x(), L::kNotebook.y());
  const QImage tabA = s.at("preferences-TabA");
  const QImage tabB = s.at("preferences-TabB");
  // A tab's picture holds two states side by side like a button's, but here the left half is the
  // tab of the shown page and the right half that of the hidden one. Exactly one tab gets each
  // half.
  Put(window, general ? Released(tabA) : Pressed(tabA), L::kTabA.x(), L::kTabA.y());
  Put(window, general ? Pressed(tabB) : Released(tabB), L::kTabB.x(), L::kTabB.y());
  Put(window, Released(s.at("preferences-HlpButton")), L::kHelp.x(), L::kHelp.y());
  Put(window, Released(s.at("preferences-SavButton")), L::kSave.x(), L::kSave.y());
  Put(window, Released(s.at("preferences-CncButton")), L::kCancel.x(), L::kCancel.y());
  if (inactive) Put(window, s.at("preferences-GreyHead"), 0, 0);
  return window;
}

QImage AboutWindow(const Pictures& f, bool pressed) {
  QImage window = f.at("about").convertToFormat(QImage::Format_RGB32);
  Put(window, pressed ? Pressed(f.at("aboutok")) : Released(f.at("aboutok")), L::kAboutOk.x(), L::kAboutOk.y());
  Put(window, Released(f.at("aboutwebsite")), L::kAboutWeb.x(), L::kAboutWeb.y());
  QPainter painter(&window);
  Smooth(painter);
  // The place is widened by 10 pixels to the right to give the text room; its left edge, where the
  // text begins, does not move.
  Text(painter, L::kAboutVersion.adjusted(0, 0, 10, 0), "v1.5", 0xFFFFFF);
  return window;
}

// The windows side by side on a desktop-like ground.
QImage Sheet(const std::vector<QImage>& windows) {
  // Leaves 16 pixels around and between the windows: two windows 300 wide give 16 + 316 + 316 =
  // 648. The height is the tallest window's plus 32, and shorter windows are aligned at the top.
  // An empty list would give a bare sheet 16 by 32.
  int width = 16;
  int height = 0;
  for (const QImage& w : windows) {
    width += w.width() + 16;
    height = std::max(height, w.height());
  }
  QImage sheet = Filled(width, height + 32, QColor(0x6B, 0x78, 0x88));
  int x = 16;
  for (const QImage& w : windows) {
    Put(sheet, w, x, 16);
    x += w.width() + 16;
  }
  return sheet;
}

QImage Enlarged(const QImage& image) {
  // FastTransformation takes the nearest pixel without smoothing, so each pixel becomes a clean 3
  // x 3 block and can be judged singly.
  return image.scaled(image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

}  // namespace

// Expects the skin's pictures at scale 1, as the main program passes them, since glyphs are halved
// and windows measured in stored pixels. The keys become the file names of the previews.
Pictures Previews(const Pictures& skin, const Pictures& fixed) {
  Pictures previews;
  previews["input"] =
      Sheet({InputWindow(skin, false, false), InputWindow(skin, true, false), InputWindow(skin, false, true)});
  previews["output"] = Sheet({OutputWindow(skin, false), OutputWindow(skin, true)});
  // The second window shows the other page and the inactive strip at once, so two windows cover
  // both pages and both strips; the advanced page with an active strip appears enlarged below.
  previews["preferences"] = Sheet({PrefWindow(skin, true, false), PrefWindow(skin, false, true)});
  previews["about"] = Sheet({AboutWindow(fixed, false), AboutWindow(fixed, true)});
  previews["input-x3"] = Enlarged(InputWindow(skin, false, false));
  previews["input-inactive-x3"] = Enlarged(InputWindow(skin, true, false));
  previews["output-x3"] = Enlarged(OutputWindow(skin, false));
  previews["preferences-x3"] = Enlarged(PrefWindow(skin, true, false));
  previews["preferences-advanced-x3"] = Enlarged(PrefWindow(skin, false, false));
  previews["about-x3"] = Enlarged(AboutWindow(fixed, false));
  // The lambda is called on the spot and its result stored. On the 60 x 36 ground the large icon
  // covers columns 2 to 33 and the small one 40 to 55, with the copy icon below the small one;
  // eight times enlarged this makes 480 x 288.
  previews["icons-x8"] = [&] {
    QImage icons = Filled(60, 36, QColor(0xF0, 0xF0, 0xF0));
    Put(icons, fixed.at("programicon"), 2, 2);
    Put(icons, fixed.at("programicon16"), 40, 2);
    Put(icons, skin.at("output-ListLab1"), 40, 24);
    return icons.scaled(icons.size() * 8, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }();
  return previews;
}

}  // namespace kuc::art
