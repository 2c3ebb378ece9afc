// A one-line field as a screen reader reads and edits it: its text, caret and selection (the text
// interface), and text put in through the field's own rules, character by character as if typed (the
// editable-text interface). A field with a number of its own adds a value on top (the quantity field).
#pragma once

#include <QAccessibleWidget>

#include "platform/ui/edit.h"

namespace kuc::ui {

class TEditAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
 public:
  TEditAccessible(TCustomEdit* edit, QAccessible::Role role = QAccessible::EditableText);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // The text interface.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  // The editable-text interface: nothing changes while the field may not be edited.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 protected:
  TCustomEdit* Edit() const { return static_cast<TCustomEdit*>(widget()); }
};

}  // namespace kuc::ui
