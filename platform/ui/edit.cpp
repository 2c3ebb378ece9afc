#include "ui/edit.h"

#include <QKeyEvent>
#include <QTimer>
#include <optional>

namespace kuc::ui {
namespace {

// The character a key press types, as the platform's character message would carry it; nothing for a
// key that types none (arrows, function keys).
std::optional<char> TypedCharacter(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Backspace: return '\b';
    case Qt::Key_Return:
    case Qt::Key_Enter: return '\r';
    case Qt::Key_Escape: return '\x1B';
    case Qt::Key_Tab: return '\t';
    default: break;
  }
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  const std::string cp1252 = FromQt(text);
  if (cp1252.size() != 1) return std::nullopt;
  return cp1252[0];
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

void TCustomEdit::keyPressEvent(QKeyEvent* event) {
  bool handled = false;
  Application().Guarded([&] { KeyDown(event->key()); });
  if (event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Paste)) {
    if (ClipboardEditAllowed()) QLineEdit::keyPressEvent(event);
    return;
  }
  if (!KeyAllowed(event->key())) return;
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (const std::optional<char> typed = TypedCharacter(*event)) {
    bool accepted = true;
    Application().Guarded([&] { accepted = KeyPress(*typed); });
    handled = !accepted;
  }
  if (!handled) QLineEdit::keyPressEvent(event);
}

void TCustomEdit::DoEnter(bool byMouse) {
  // Selected after Qt's own focus handling, which would otherwise place the caret at the click.
  if (autoSelect_ && !byMouse) QTimer::singleShot(0, this, [this] { selectAll(); });
  TWinControl<QLineEdit>::DoEnter(byMouse);
}

}  // namespace kuc::ui
