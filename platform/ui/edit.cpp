#include "platform/ui/edit.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <optional>

#include "platform/codepage/cp1252.h"
#include "platform/ui/desktop.h"

namespace kuc::ui {
namespace {

// What a key press types, as the platform's character messages would carry it: a control character
// (backspace, Enter, Escape, Tab, or Ctrl with a letter), printable text (a letter, also with AltGr, or
// what a compose key makes), or nothing (arrows, Delete, function keys).
struct KeyText {
  std::optional<char> control;
  QString printable;
};

KeyText TypedBy(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace: return {'\b', {}};
    case Qt::Key_Return:
    case Qt::Key_Enter: return {'\r', {}};
    case Qt::Key_Escape: return {'\x1B', {}};
    case Qt::Key_Tab: return {'\t', {}};
    case Qt::Key_Delete: return {};  // its text is DEL, but it types nothing: the edit deletes
    default: break;
  }
  const QString text = event.text();
  if (text.size() == 1 && text[0].unicode() < 32) return {static_cast<char>(text[0].unicode()), {}};
  QString printable;
  for (const QChar c : text) {
    if (c.unicode() >= 32 && c.unicode() != 127) printable += c;
  }
  return {std::nullopt, printable};
}

// The focus leaving for, or coming back from, a menu or another window (a box, the file dialog, another
// program): the window's focused control stays the same.
bool ReturnsWithinWindow(Qt::FocusReason reason) {
  return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

}  // namespace

TCustomEdit::TCustomEdit(QWidget* parent) : TWinControl<QLineEdit>(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  setAcceptDrops(false);
  connect(this, &QLineEdit::textChanged, [this](const QString&) {
    if (OnChange) Application().Guarded(OnChange);
  });
}

std::string TCustomEdit::Text() const { return FromQt(text()); }

void TCustomEdit::SetText(const std::string& text) { setText(ToQt(text)); }

void TCustomEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  EditingChanged();
}

// Qt's own read-only state is what keeps every path of its edit (its key bindings such as Ctrl+K, the
// middle click, the input method) from changing the text.
void TCustomEdit::EditingChanged() { setReadOnly(readOnly_ || !EditingAllowed()); }

void TCustomEdit::keyPressEvent(QKeyEvent* event) {
  Application().Guarded([&] { KeyDown(event->key()); });
  if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)) {
    if (ClipboardEditAllowed()) QLineEdit::keyPressEvent(event);
    return;
  }
  if (!KeyAllowed(event->key())) return;
  const KeyText typed = TypedBy(*event);
  if (typed.control) {
    bool accepted = true;
    Application().Guarded([&] { accepted = KeyPress(*typed.control); });
    if (accepted) QLineEdit::keyPressEvent(event);
    return;
  }
  if (!typed.printable.isEmpty()) {
    InsertTyped(typed.printable);  // with AltGr too; an Alt letter no shortcut takes never comes here
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TCustomEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (event->commitString().isEmpty()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  // The composition goes on as the edit shows it; the committed text goes through the filter.
  const QString committed = event->commitString();
  QInputMethodEvent composing(event->preeditString(), event->attributes());
  QLineEdit::inputMethodEvent(&composing);
  InsertTyped(committed);
}

void TCustomEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {  // the X primary selection, pasted as if typed
    const std::string selection = PrimarySelectionText();
    if (!selection.empty()) InsertTyped(ToQt(selection));
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TCustomEdit::InsertTyped(const QString& text) {
  for (const char32_t codePoint : text.toUcs4()) {
    const QString character = QString::fromUcs4(&codePoint, 1);
    const std::optional<std::string> cp1252 = codepage::Utf8ToCp1252(character.toStdString());
    if (!cp1252 || cp1252->size() != 1) {
      Beep();  // no character of the product's code page
      continue;
    }
    bool accepted = true;
    Application().Guarded([&] { accepted = KeyPress((*cp1252)[0]); });
    if (accepted && !isReadOnly()) insert(character);
  }
}

void TCustomEdit::focusInEvent(QFocusEvent* event) {
  // Entered by the keyboard, or the first focus since the edit was left for another control; the focus
  // coming back after a menu, a box or another window is no entry, and the user's text keeps its caret.
  entering_ = !ReturnsWithinWindow(event->reason()) || !holdsWindowFocus_;
  holdsWindowFocus_ = true;
  TWinControl<QLineEdit>::focusInEvent(event);
}

void TCustomEdit::focusOutEvent(QFocusEvent* event) {
  // A menu or another window taking the keyboard leaves the edit its window's focused control.
  if (!ReturnsWithinWindow(event->reason())) holdsWindowFocus_ = false;
  TWinControl<QLineEdit>::focusOutEvent(event);
}

void TCustomEdit::DoEnter(bool byMouse) {
  // Selected after Qt's own focus handling, which would otherwise place the caret at the click.
  if (autoSelect_ && !byMouse && entering_) QTimer::singleShot(0, this, [this] { selectAll(); });
  TWinControl<QLineEdit>::DoEnter(byMouse);
}

}  // namespace kuc::ui
