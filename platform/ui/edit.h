// TCustomEdit and TEdit: a one-line text field. TCustomEdit is the base that a field with rules of its
// own (the quantity field) builds on: it can refuse typed characters before they are inserted, act on
// keys, narrow its text rectangle, and let or not let the clipboard's cut and paste through.
#pragma once

#include <QLineEdit>
#include <string>

#include "ui/win_control.h"

namespace kuc::ui {

class TCustomEdit : public TWinControl<QLineEdit> {
 public:
  explicit TCustomEdit(QWidget* parent);

  std::string Text() const;
  void SetText(const std::string& text);
  bool ReadOnly() const { return isReadOnly(); }
  void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
  void SetMaxLength(int length) { setMaxLength(length); }
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }
  void SelectAll() { selectAll(); }

  std::function<void()> OnChange;

 protected:
  // A typed character (Windows-1252, or a control character such as 8 for backspace and 13 for Enter):
  // false refuses it.
  virtual bool KeyPress(char key) { (void)key; return true; }
  // A key going down, before the edit acts on it.
  virtual void KeyDown(int qtKey) { (void)qtKey; }
  // Whether a key that types no character (Delete, undo) may act on the text.
  virtual bool KeyAllowed(int qtKey) const { (void)qtKey; return true; }
  // Whether cut and paste reach the edit.
  virtual bool ClipboardEditAllowed() const { return !isReadOnly(); }

  void keyPressEvent(QKeyEvent* event) override;
  void DoEnter(bool byMouse) override;

 private:
  bool autoSelect_ = true;
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
};

}  // namespace kuc::ui
