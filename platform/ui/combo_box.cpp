#include "platform/ui/combo_box.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QKeyEvent>
#include <QPainter>
#include <QPolygon>
#include <QProxyStyle>
#include <algorithm>

#include "platform/ui/accessible_bus.h"
#include "platform/ui/sunken_border.h"

namespace kuc::ui {
namespace {

constexpr int kButtonWidth = 16;  // the drop-down button inside the right edge

// Upper case of a Windows-1252 letter: a-z, the accented letters 0xE0-0xFE (not 0xF7), and the three of
// 0x9A, 0x9C, 0x9E, 0xFF that have capitals elsewhere in the code page.
unsigned char Folded(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

bool FoldedLess(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Folded(static_cast<unsigned char>(a[i]));
    const unsigned char y = Folded(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

// The user's locale's order of words, without regard to case; made again when the locale changes.
const QCollator& WordOrder() {
  thread_local QLocale locale;
  thread_local QCollator collator = [] {
    QCollator made(locale);
    made.setCaseSensitivity(Qt::CaseInsensitive);
    return made;
  }();
  if (QLocale() != locale) {
    locale = QLocale();
    collator = QCollator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
  }
  return collator;
}

// The style of every drop-down list: the application's own, but never a menu-like popup.
class DropDownStyle : public QProxyStyle {
 public:
  DropDownStyle() : QProxyStyle(nullptr) {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

// Typing in the open list: every printable key, a space too, goes to the list's prefix search, which
// Qt's list would otherwise take the space from (to select the current row).
class TypeAhead : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty() || !text[0].isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      return false;
    }
    auto* view = qobject_cast<QAbstractItemView*>(watched->parent());
    if (!view) view = qobject_cast<QAbstractItemView*>(watched);
    if (!view) return false;
    view->keyboardSearch(text);
    return true;
  }
};

// The list dropping down or going up, announced as the combo box's expanded or collapsed state (Qt's bridge
// to the accessibility bus carries neither).
class DropDownOpening : public QObject {
 public:
  explicit DropDownOpening(QComboBox* combo) : QObject(combo), combo_(combo) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
      NotifyExpanded(*combo_, event->type() == QEvent::Show);
    }
    return false;
  }

 private:
  QComboBox* combo_;
};

}  // namespace

namespace {

void SetPlatformDropDownStyle(QComboBox& combo) {
  static DropDownStyle* style = new DropDownStyle;
  combo.setStyle(style);
  combo.setMaxVisibleItems(8);
}

void TypeAheadInOpenList(QComboBox& combo) {
  auto* typeAhead = new TypeAhead(&combo);
  combo.view()->installEventFilter(typeAhead);
  combo.view()->viewport()->installEventFilter(typeAhead);
  combo.view()->window()->installEventFilter(new DropDownOpening(&combo));
}

}  // namespace

void UsePlatformDropDown(QComboBox& combo) {
  SetPlatformDropDownStyle(combo);
  TypeAheadInOpenList(combo);
}

bool SortsBefore(const std::string& a, const std::string& b) { return SortsBefore(ToQt(a), ToQt(b)); }

bool SortsBefore(const QString& a, const QString& b) {
  const int order = WordOrder().compare(a, b);
  if (order != 0) return order < 0;
  return FoldedLess(FromQt(a), FromQt(b));
}

TComboBox::TComboBox(QWidget* parent) : TWinControl<QComboBox>(parent, FontByControl{}) {
  SetDesignFont();
  setEditable(false);
  SetPlatformDropDownStyle(*this);
  connect(this, &QComboBox::activated, [this](int) {
    if (OnChange) Application().Guarded(OnChange);
  });
}

void TComboBox::showPopup() {
  if (!listMade_) MakeList();
  QComboBox::showPopup();
}

void TComboBox::MakeList() {
  listMade_ = true;
  // Qt makes the list (if nothing has asked for it yet) and gives it the style's delegate and the font.
  QEvent style(QEvent::StyleChange);
  QComboBox::changeEvent(&style);
  QEvent font(QEvent::FontChange);
  QComboBox::changeEvent(&font);
  TypeAheadInOpenList(*this);
}

void TComboBox::changeEvent(QEvent* event) {
  const QEvent::Type type = event->type();
  if (!listMade_ && (type == QEvent::StyleChange || type == QEvent::FontChange)) {
    QWidget::changeEvent(event);  // Qt's own handling would make the list now; MakeList does it later
    return;
  }
  TWinControl<QComboBox>::changeEvent(event);
}

int TComboBox::Add(const std::string& item) {
  const QString text = ToQt(item);
  if (!sorted_) {
    insertItem(count(), text);
    return count() - 1;
  }
  // A sorted list is kept in order: the item goes after every item that does not sort after it.
  int low = 0;
  int high = count();
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (SortsBefore(text, itemText(middle))) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  insertItem(low, text);
  return low;
}

void TComboBox::AddAll(const std::vector<std::string>& items) {
  if (count() > 0) {
    for (const std::string& item : items) Add(item);
    return;
  }
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(items.size()));
  for (const std::string& item : items) texts.append(ToQt(item));
  // Each item after every one that does not sort after it, as Add places them one by one.
  if (sorted_)
    std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) { return SortsBefore(a, b); });
  insertItems(0, texts);
}

void TComboBox::Clear() { clear(); }

std::string TComboBox::Item(int index) const { return FromQt(itemText(index)); }

std::string TComboBox::Text() const { return FromQt(currentText()); }

void TComboBox::keyPressEvent(QKeyEvent* event) {
  if (OnKeyDown) Application().Guarded([&] { OnKeyDown(event->key()); });
  QComboBox::keyPressEvent(event);
  // Enter and Escape go on to the window's default and cancel buttons, also from a list whose text can
  // be typed (which Qt's would keep).
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) event->ignore();
}

void TComboBox::paintEvent(QPaintEvent*) {
  // Drawn as the platform's drop-down list: the field colour as a plain fill inside a sunken border, the
  // chosen item's text, and a grey button with the arrow at the right; grey text and arrow when disabled.
  QPainter painter(this);
  const int w = width();
  const int h = height();
  const bool enabled = isEnabled();
  painter.fillRect(rect(), palette().color(QPalette::Active, QPalette::Base));
  DrawSunkenBorder(painter, w, h);

  const QRect button(w - 2 - kButtonWidth, 2, kButtonWidth, h - 4);
  painter.fillRect(button, kButtonFace);
  DrawRaisedBevel(painter, button);
  const QPoint tip(button.center().x() + 1, button.center().y() + 2);
  const QPolygon arrow({tip, tip + QPoint(-3, -3), tip + QPoint(3, -3)});
  if (!enabled) {
    painter.setPen(Qt::white);
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow.translated(1, 1));
  }
  painter.setPen(enabled ? QColor(Qt::black) : kGreyText);
  painter.setBrush(enabled ? QColor(Qt::black) : kGreyText);
  painter.drawPolygon(arrow);

  const QRect textArea(3, 3, button.left() - 4, h - 6);
  QColor textColour = enabled ? palette().color(QPalette::Active, QPalette::Text) : kGreyText;
  if (hasFocus() && enabled) {
    painter.fillRect(textArea, palette().color(QPalette::Active, QPalette::Highlight));
    textColour = palette().color(QPalette::Active, QPalette::HighlightedText);
  }
  painter.setPen(textColour);
  painter.setFont(font());
  painter.drawText(textArea.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, currentText());
}

}  // namespace kuc::ui
