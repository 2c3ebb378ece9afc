// A multi-line text field as a screen reader reads and edits it: one object with its text, caret and
// selection (the text interface) and its text put in through the field's own document (the
// editable-text interface). The field's inner parts (the area the text is drawn in, the frames of its
// scroll bars) are no objects of their own: a screen reader would read them as empty fillers.
#pragma once

#include <QAccessibleWidget>

#include "platform/ui/accessible_text_cursor.h"
#include "platform/ui/memo.h"

namespace kuc::ui {

class TMemoAccessible : public QAccessibleWidget,
                        public TAccessibleTextCursor<TMemo>,
                        public QAccessibleEditableTextInterface {
 public:
  explicit TMemoAccessible(TMemo* memo);

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  // The text interface, beside the cursor's part.
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;

  // The editable-text interface: nothing changes while the field may not be edited.
  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 private:
  TMemo* Memo() const { return static_cast<TMemo*>(widget()); }
};

}  // namespace kuc::ui
