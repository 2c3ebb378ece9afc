// TFSpinEdit: the input window's quantity field, a one-line field for a decimal number with a pair of
// arrow buttons inside its right edge. It keeps its value only as its text: reading Value parses the
// text (in the locale's decimal separator) and writing Value clamps it to the limits and writes it with
// Precision decimals.
#pragma once

#include <optional>

#include "converter/controls/spin_button.h"
#include "platform/ui/accessible.h"
#include "platform/ui/edit.h"

namespace kuc::controls {

class TFSpinEdit : public ui::TCustomEdit, public ui::TAccessibleSource {
 public:
  explicit TFSpinEdit(QWidget* parent, char decimalSeparator);

  // A spin button with its value, limits and editable text.
  QAccessibleInterface* CreateAccessible() override;

  float MinValue() const { return minValue_; }
  void SetMinValue(float value) { minValue_ = value; }
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float value) { maxValue_ = value; }
  float Increment() const { return increment_; }
  void SetIncrement(float increment) { increment_ = increment; }
  int Precision() const { return precision_; }
  void SetPrecision(int precision) { precision_ = precision; }
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool enabled) {
    editorEnabled_ = enabled;
    EditingChanged();
  }
  bool Ctl3D() const { return ctl3D_; }

  // The text as a 64-bit number; MinValue when it is not one.
  double Value() const;
  // The text as a 64-bit number, or nothing when it is not one (empty, "abc", "1e400", a pasted "-"): what
  // a conversion takes, so that a text that is no number is never converted as MinValue.
  std::optional<double> TypedValue() const;
  // Clamp(value), written with Precision decimals; a value that cannot be written leaves the text.
  void SetValue(double value);
  // The rule of leaving the field, also for new limits: a number outside them is written back within them
  // (with Precision decimals); a number inside them stays exactly as typed (0.004 stays "0.004", not
  // "0.00"), and a text that is no number stays as it is.
  void BringWithinLimits();

  virtual bool IsAcceptedChar(char c) const;
  virtual void StepUp();
  virtual void StepDown();

  TSpinButton2& Button() { return *button_; }
  int MinimumHeight() const;
  // The client area lies inside the field's two-pixel sunken border.
  QRect ClientRect() const { return rect().adjusted(2, 2, -2, -2); }

 protected:
  bool KeyPress(char key) override;
  void KeyDown(int qtKey) override;
  bool KeyAllowed(int qtKey) const override;
  bool ClipboardEditAllowed() const override { return editorEnabled_ && !ReadOnly(); }
  bool EditingAllowed() const override { return editorEnabled_; }
  void DoExit() override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void PlaceButton();

  char separator_;
  float minValue_ = 0;
  float maxValue_ = 0;
  float increment_ = 1;
  int precision_ = 2;
  bool editorEnabled_ = true;
  bool ctl3D_ = true;
  TSpinButton2* button_;
};

}  // namespace kuc::controls
