/*
 * Holds the number solely as the edit's text: each read parses it again and each write formats it.
 * Arrow clicks and the Up and Down keys meet in Step, which reads, adds and writes back through
 * the clamp. Typing is filtered by character alone, so a half-typed or out-of-range number stands
 * until focus leaves and DoExit corrects it.
 */
#include "platform/ui/spin_edit.h"

#include <QResizeEvent>
#include <algorithm>
#include <charconv>

namespace kuc::ui {

std::optional<int> WholeNumberOf(const std::string& text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string::npos) return std::nullopt;
  const bool plus = text[at] == '+';
  if (plus) ++at;
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  const auto digitAt = [&](const char* p) { return p < last && *p >= '0' && *p <= '9'; };
  // std::from_chars takes a '-' but no '+', so the plus is skipped by hand above. That would let
  // "+-5" through as -5; hence a digit must follow a plus directly.
  if (!digitAt(first) && (plus || *first != '-' || !digitAt(first + 1))) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

TSpinEdit::TSpinEdit(QWidget* parent) : TCustomEdit(parent), up_(this), down_(this) {
  for (QToolButton* arrow : {&up_, &down_}) {
    // A click leaves the focus in the field, so DoExit does not run between steps.
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setAutoRepeat(true);
    arrow->setCursor(Qt::ArrowCursor);
  }
  up_.setArrowType(Qt::UpArrow);
  down_.setArrowType(Qt::DownArrow);
  up_.setAccessibleName("Up");
  down_.setAccessibleName("Down");
  connect(&up_, &QToolButton::clicked, [this] { Application().Guarded([this] { Step(1); }); });
  connect(&down_, &QToolButton::clicked, [this] { Application().Guarded([this] { Step(-1); }); });
}

int TSpinEdit::Value() const { return WholeNumberOf(Text()).value_or(minValue_); }

void TSpinEdit::SetValue(int value) { SetText(std::to_string(Clamped(value))); }

int TSpinEdit::Clamped(int value) const {
  // Equal limits mean no limits, as the platform's spin field has it.
  if (maxValue_ == minValue_) return value;
  // std::clamp requires minValue_ <= maxValue_, which the setters leave to their callers.
  return std::clamp(value, minValue_, maxValue_);
}

void TSpinEdit::Step(int by) {
  if (ReadOnly()) return;
  const int value = Value();
  // Stepping past the largest 32-bit number stays at it.
  const long long next = static_cast<long long>(value) + by;
  SetValue(static_cast<int>(std::clamp<long long>(next, INT32_MIN, INT32_MAX)));
}

bool TSpinEdit::KeyPress(char key) {
  // Digits, signs and control characters (backspace, Enter for the window's default button).
  return (key >= '0' && key <= '9') || key == '+' || key == '-' || static_cast<unsigned char>(key) < 32;
}

void TSpinEdit::KeyDown(int qtKey) {
  if (qtKey == Qt::Key_Up) Step(1);
  if (qtKey == Qt::Key_Down) Step(-1);
}

void TSpinEdit::DoExit() {
  const int value = Value();
  // Text already inside the limits stays as typed: "+5" is not rewritten to "5". The correction
  // precedes the base class's exit step, which therefore sees the final text.
  if (Clamped(value) != value) SetValue(value);
  TCustomEdit::DoExit();
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
  TCustomEdit::resizeEvent(event);
  const int arrowWidth = 15;
  // At a height of 21, half is 10: the up arrow covers rows 1 to 9, the down arrow rows 10 to 19.
  const int half = height() / 2;
  up_.setGeometry(width() - arrowWidth - 1, 1, arrowWidth, half - 1);
  down_.setGeometry(width() - arrowWidth - 1, half, arrowWidth, height() - half - 1);
  setTextMargins(0, 0, arrowWidth, 0);
}

}  // namespace kuc::ui
