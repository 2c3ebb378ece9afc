// TCustomEdit and TEdit: a one-line text field. TCustomEdit is the base that a field with rules of its
// own (the quantity field) builds on: it can refuse typed characters before they are inserted, act on
// keys, narrow its text rectangle, let or not let the clipboard's cut and paste through, and keep its
// text from being edited at all while the caret and the arrows still work.
//
// Every way a character can be typed goes through KeyPress, one character at a time, as the platform's
// character message would carry it: a key with any modifier (Alt+A types "a" and is offered as 'a'; a
// control key such as Ctrl+Backspace as its control character, 8), an input method's committed text, and
// the X primary selection pasted by a middle click. Dropped text is not taken at all, as the edit
// control of the platform takes none. Only the clipboard's paste (Ctrl+V, Shift+Insert) passes unfiltered,
// and only while ClipboardEditAllowed.
#pragma once

#include <QLineEdit>
#include <string>

#include "platform/ui/accessible.h"
#include "platform/ui/win_control.h"

namespace kuc::ui {

class TCustomEdit : public TWinControl<QLineEdit> {
 public:
  explicit TCustomEdit(QWidget* parent);

  std::string Text() const;
  void SetText(const std::string& text);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  void SetMaxLength(int length) { setMaxLength(length); }
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }
  void SelectAll() { selectAll(); }
  // Text put in by other means than the keyboard (a screen reader's text interface): each character
  // goes through KeyPress as if typed, and those accepted are inserted at the caret.
  void TypeText(const QString& text) { InsertTyped(text); }

  std::function<void()> OnChange;

 protected:
  // A typed character (Windows-1252, or a control character such as 8 for backspace and 13 for Enter):
  // false refuses it.
  virtual bool KeyPress(char key) {
    (void)key;
    return true;
  }
  // A key going down, before the edit acts on it.
  virtual void KeyDown(int qtKey) { (void)qtKey; }
  // Whether a key that types no character (Delete, undo) may act on the text.
  virtual bool KeyAllowed(int qtKey) const {
    (void)qtKey;
    return true;
  }
  // Whether cut and paste reach the edit.
  virtual bool ClipboardEditAllowed() const { return !ReadOnly(); }
  // Whether the text may be edited at all; when not (and while ReadOnly), no key, input method or paste
  // changes it, and only SetText does. A control whose answer changes calls EditingChanged.
  virtual bool EditingAllowed() const { return true; }
  void EditingChanged();

  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // AutoSelect selects the whole text when the edit is entered other than by a click: by Tab, or as its
  // window's first focus, not when the focus comes back to it after a menu, a box or another window.
  void DoEnter(bool byMouse) override;

 private:
  // Text that enters other than by one key's character: each character goes through KeyPress as if typed
  // (a character outside Windows-1252 is refused with a beep), and those accepted are inserted.
  void InsertTyped(const QString& text);

  bool autoSelect_ = true;
  bool readOnly_ = false;
  // Whether the edit is its window's focused control, also while a menu or another window has the
  // keyboard; and whether the focus now arriving enters it.
  bool holdsWindowFocus_ = false;
  bool entering_ = false;
};

// A field as a screen reader reads and edits it: TEditAccessible (accessible_edit.h), also read-only.
class TEdit : public TCustomEdit, public TAccessibleSource {
 public:
  using TCustomEdit::TCustomEdit;
  QAccessibleInterface* CreateAccessible() override;
};

}  // namespace kuc::ui
