/*
 * Answers a screen reader's calls on a one-line field straight from the widget, keeping no copy of
 * its text, so every answer is the field's present state. A caller reaches the reading and editing
 * calls through interface_cast. Selection changes by range meet in setSelection, which deleteText
 * also uses to mark what it removes, and replaceText is a deletion followed by an insertion. Edits
 * therefore move the user's own caret and selection, and a read-only field refuses them.
 */
#include "platform/ui/accessible_edit.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/ui/accessible.h"

namespace kuc::ui {

QAccessibleInterface* TEdit::CreateAccessible() { return new TEditAccessible(this); }

TEditAccessible::TEditAccessible(TCustomEdit* edit, QAccessible::Role role) : QAccessibleWidget(edit, role) {}

QString TEditAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name: return widget()->accessibleName();
    case QAccessible::Value: return Edit()->text();
    case QAccessible::Description: return DescriptionWithRequired(*widget(), QAccessibleWidget::text(t));
    default: return QAccessibleWidget::text(t);
  }
}

QAccessible::State TEditAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.focused = HasKeyboard(*widget());
  state.editable = !Edit()->isReadOnly();
  state.readOnly = Edit()->isReadOnly();
  state.selectableText = true;
  return state;
}

void* TEditAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast to the exact base matters: each interface base sits at its own address within the
  // object, and the caller gets only a void pointer.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

void TEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = *endOffset = 0;
  // A field has one selection at most, so another index, or no selection, leaves both offsets at
  // 0.
  if (selectionIndex != 0 || !Edit()->hasSelectedText()) return;
  *startOffset = Edit()->selectionStart();
  *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
}

int TEditAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

void TEditAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void TEditAccessible::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) Edit()->deselect();
}

void TEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex != 0) return;
  const int count = characterCount();
  startOffset = std::clamp(startOffset, 0, count);
  endOffset = std::clamp(endOffset, 0, count);
  // The field takes a start and a length. In a text of 5 characters, 2 to 9 is clamped to 2 to 5
  // and selects 3; a reversed 4 to 1 gives length -3, which selects backwards and leaves the caret
  // at 1.
  Edit()->setSelection(startOffset, endOffset - startOffset);
}

int TEditAccessible::cursorPosition() const { return Edit()->cursorPosition(); }

void TEditAccessible::setCursorPosition(int position) { Edit()->setCursorPosition(position); }

QString TEditAccessible::text(int startOffset, int endOffset) const {
  const QString all = Edit()->text();
  startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
  // The clamped start is the lower bound, so a reversed range reads as empty: in "Hello", 3 to 1
  // becomes 3 to 3, while 1 to 99 gives "ello".
  endOffset = std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
  return all.mid(startOffset, endOffset - startOffset);
}

int TEditAccessible::characterCount() const { return static_cast<int>(Edit()->text().size()); }

QRect TEditAccessible::characterRect(int offset) const {
  const QString all = Edit()->text();
  if (offset < 0 || offset >= all.size()) return {};
  // The text stands from the left of the field's text rectangle; scrolled text is not accounted for.
  const QFontMetrics metrics(Edit()->font());
  const QRect area = Edit()->contentsRect().marginsRemoved(Edit()->textMargins());
  // The character starts where the text before it ends: for offset 2 that is the width of the
  // first two characters.
  const int x = area.x() + metrics.horizontalAdvance(all.left(offset));
  const QRect local(x, area.y(), metrics.horizontalAdvance(all.at(offset)), metrics.height());
  return QRect(Edit()->mapToGlobal(local.topLeft()), local.size());
}

int TEditAccessible::offsetAtPoint(const QPoint& point) const {
  return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void TEditAccessible::scrollToSubstring(int /*startIndex*/, int endIndex) { Edit()->setCursorPosition(endIndex); }

QString TEditAccessible::attributes(int /*offset*/, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

void TEditAccessible::deleteText(int startOffset, int endOffset) {
  if (Edit()->isReadOnly()) return;
  setSelection(0, startOffset, endOffset);
  Edit()->del();
}

void TEditAccessible::insertText(int offset, const QString& text) {
  if (Edit()->isReadOnly()) return;
  // TypeText is given no offset, so the caret has to be in place first.
  Edit()->setCursorPosition(std::clamp(offset, 0, characterCount()));
  Edit()->TypeText(text);
}

void TEditAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
  if (Edit()->isReadOnly()) return;
  // An empty range must skip the deletion: with nothing selected, del() would take the character
  // to the right of the caret.
  if (endOffset > startOffset) deleteText(startOffset, endOffset);
  insertText(startOffset, text);
}

}  // namespace kuc::ui
