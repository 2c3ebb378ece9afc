// TSpinEdit: the platform's integer spin field. A one-line text field with an up and a down arrow at its
// right edge, and two limits:
//   - the text may be typed freely in digits and signs, and OnChange fires on every change of it (typed,
//     stepped or set by the program);
//   - Value() is the text read as a whole number, or the lower limit when it is not one ("", "-", "12a",
//     a number beyond 32 bits); a number outside the limits is read as typed;
//   - the arrows and the Up and Down keys step the value by one, within the limits;
//   - leaving the field puts a value outside the limits back inside them ("1500" becomes "999").
#pragma once

#include <QToolButton>
#include <optional>
#include <string>

#include "platform/ui/edit.h"

namespace kuc::ui {

class TSpinEdit : public TCustomEdit {
 public:
  explicit TSpinEdit(QWidget* parent);

  int MinValue() const { return minValue_; }
  int MaxValue() const { return maxValue_; }
  void SetMinValue(int value) { minValue_ = value; }
  void SetMaxValue(int value) { maxValue_ = value; }
  int Value() const;
  // Sets the text to the value, first brought within the limits.
  void SetValue(int value);

  QToolButton& UpButton() { return up_; }
  QToolButton& DownButton() { return down_; }

 protected:
  bool KeyPress(char key) override;
  void KeyDown(int qtKey) override;
  void DoExit() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int Clamped(int value) const;
  void Step(int by);

  int minValue_ = 0;
  int maxValue_ = 0;
  QToolButton up_;
  QToolButton down_;
};

// The whole number a text holds: optional leading spaces, an optional sign, then only digits, within
// 32 bits. "42" -> 42, " -7" -> -7, "+3" -> 3; "", "4 ", "1.5", "9999999999" -> nothing.
std::optional<int> WholeNumberOf(const std::string& text);

}  // namespace kuc::ui
