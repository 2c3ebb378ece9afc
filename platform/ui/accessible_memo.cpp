/*
 * Answers a screen reader's calls on a multi-line field from its text and its document, keeping no
 * copy of either. Reading goes through the field's plain text, while caret moves and edits use a
 * separate QTextCursor that takes effect on screen once it is handed back to the field. Deletion
 * and insertion are both special cases of replaceText, the one place where text changes.
 */
#include "platform/ui/accessible_memo.h"

#include <QFontMetrics>
#include <QTextCursor>
#include <algorithm>

#include "platform/ui/accessible.h"

namespace kuc::ui {

// Both bases get the same memo: the cursor part keeps its own typed pointer, as the widget base
// knows it only as a QWidget.
TMemoAccessible::TMemoAccessible(TMemo* memo)
    : QAccessibleWidget(memo, QAccessible::EditableText), TAccessibleTextCursor<TMemo>(memo) {}

QString TMemoAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name: return widget()->accessibleName();
    case QAccessible::Value: return Memo()->toPlainText();
    case QAccessible::Description: return DescriptionWithRequired(*widget(), QAccessibleWidget::text(t));
    default: return QAccessibleWidget::text(t);
  }
}

QAccessible::State TMemoAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.focused = HasKeyboard(*widget());
  state.multiLine = true;
  state.editable = !Memo()->isReadOnly();
  state.readOnly = Memo()->isReadOnly();
  state.selectableText = true;
  return state;
}

void* TMemoAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

void TMemoAccessible::setCursorPosition(int position) {
  QTextCursor cursor(Memo()->document());
  // QTextCursor ignores a position outside the document, so clamping is what brings a too large
  // offset to the end of the text.
  cursor.setPosition(Clamped(position));
  Memo()->setTextCursor(cursor);
}

QString TMemoAccessible::text(int startOffset, int endOffset) const {
  const QString all = Memo()->toPlainText();
  startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
  endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
  return all.mid(startOffset, endOffset - startOffset);
}

int TMemoAccessible::characterCount() const { return static_cast<int>(Memo()->toPlainText().size()); }

QRect TMemoAccessible::characterRect(int offset) const {
  const QString all = Memo()->toPlainText();
  if (offset < 0 || offset >= all.size()) return {};
  QTextCursor cursor(Memo()->document());
  cursor.setPosition(offset);
  const QRect caret = Memo()->cursorRect(cursor);
  const QRect local(caret.topLeft(),
                    QSize(QFontMetrics(Memo()->font()).horizontalAdvance(all.at(offset)), caret.height()));
  // cursorRect answers in the viewport's coordinates, so the viewport, not the memo, maps the
  // point to the screen.
  return QRect(Memo()->viewport()->mapToGlobal(local.topLeft()), local.size());
}

void TMemoAccessible::scrollToSubstring(int /*startIndex*/, int endIndex) {
  setCursorPosition(endIndex);
  Memo()->ensureCursorVisible();
}

void TMemoAccessible::deleteText(int startOffset, int endOffset) { replaceText(startOffset, endOffset, {}); }

// The same offset at both ends makes an empty range, so nothing is removed.
void TMemoAccessible::insertText(int offset, const QString& text) { replaceText(offset, offset, text); }

void TMemoAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  // A document cursor edits whatever the widget's own state is, so the read-only and disabled
  // states must be checked here.
  if (Memo()->isReadOnly() || !Memo()->isEnabled()) return;
  QTextCursor cursor(Memo()->document());
  cursor.setPosition(Clamped(startOffset));
  // A reversed range shrinks to its start: 5 to 2 inserts at 5 and removes nothing.
  cursor.setPosition(Clamped(std::max(startOffset, endOffset)), QTextCursor::KeepAnchor);
  // The new text takes the place of the selected range: in "one two", replacing 4 to 7 with "six"
  // gives "one six" with the caret at 7.
  cursor.insertText(text);
  Memo()->setTextCursor(cursor);
}

}  // namespace kuc::ui
