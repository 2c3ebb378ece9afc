// The part of a screen reader's text interface that a multi-line field's own cursor answers, the same
// for a QPlainTextEdit (TMemo) and a QTextEdit (the help's page): the selection, one at most; the caret;
// the character under a point; the text's attributes (none). The class that derives from it answers the
// rest, the text and its characters, from its field.
//
//   class TMemoAccessible : public QAccessibleWidget, public TAccessibleTextCursor<TMemo> {
//     explicit TMemoAccessible(TMemo* memo)
//         : QAccessibleWidget(memo, QAccessible::EditableText), TAccessibleTextCursor<TMemo>(memo) {}
//     ... text(), characterCount(), characterRect(), setCursorPosition(), scrollToSubstring()
//   };
#pragma once

#include <QAccessible>
#include <QPoint>
#include <QTextCursor>
#include <algorithm>

namespace kuc::ui {

template <class Field>
class TAccessibleTextCursor : public QAccessibleTextInterface {
 public:
  explicit TAccessibleTextCursor(Field* field) : field_(field) {}

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = field_->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection()) return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
  }
  int selectionCount() const override { return field_->textCursor().hasSelection() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex != 0) return;
    QTextCursor cursor = field_->textCursor();
    cursor.clearSelection();
    field_->setTextCursor(cursor);
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    QTextCursor cursor(field_->document());
    cursor.setPosition(Clamped(startOffset));
    cursor.setPosition(Clamped(endOffset), QTextCursor::KeepAnchor);
    field_->setTextCursor(cursor);
  }
  int cursorPosition() const override { return field_->textCursor().position(); }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint local = field_->viewport()->mapFromGlobal(point);
    if (!field_->viewport()->rect().contains(local)) return -1;
    return field_->cursorForPosition(local).position();
  }
  QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

 protected:
  // An offset within the text, from its start to its end.
  int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

 private:
  Field* field_;
};

}  // namespace kuc::ui
