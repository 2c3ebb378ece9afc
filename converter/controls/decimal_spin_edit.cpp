#include "converter/controls/decimal_spin_edit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

#include "converter/controls/spin_rules.h"
#include "converter/data/decimal_text.h"
#include "converter/data/quantity_limits.h"
#include "platform/ui/desktop.h"

namespace kuc::controls {
namespace {

constexpr int kSystemFontHeight = 13;  // the system font's character height on a standard screen
constexpr int kBorderHeight = 1;       // the system's border height

}  // namespace

TFSpinEdit::TFSpinEdit(QWidget* parent, char decimalSeparator)
    : ui::TCustomEdit(parent), separator_(decimalSeparator), button_(new TSpinButton2(this)) {
  setFrame(false);
  SetText("0");
  button_->resize(15, 16);
  button_->SetFocusControl(this);
  button_->OnUpClick = [this] { StepUp(); };
  button_->OnDownClick = [this] { StepDown(); };
}

double TFSpinEdit::Value() const { return TypedValue().value_or(minValue_); }

std::optional<double> TFSpinEdit::TypedValue() const { return data::ParseDecimal(Text(), separator_); }

void TFSpinEdit::SetValue(double value) {
  const double clamped = data::Clamp(value, minValue_, maxValue_);
  if (!std::isfinite(clamped)) return;
  SetText(data::FormatFixed(clamped, precision_, separator_));
}

bool TFSpinEdit::IsAcceptedChar(char c) const { return IsAcceptedCharacter(c, separator_, editorEnabled_); }

void TFSpinEdit::StepUp() {
  if (ReadOnly()) {
    ui::Beep();
    return;
  }
  SetValue(static_cast<float>(Value() + increment_));  // the step is a 32-bit sum
}

void TFSpinEdit::StepDown() {
  if (ReadOnly()) {
    ui::Beep();
    return;
  }
  SetValue(static_cast<float>(Value() - increment_));
}

bool TFSpinEdit::KeyPress(char key) {
  // Enter types nothing and goes on to the window (the input window converts on it).
  if (key == '\r') return true;
  if (!IsAcceptedChar(key) || (key == separator_ && Text().find(separator_) != std::string::npos)) {
    ui::Beep();
    return false;
  }
  return true;
}

void TFSpinEdit::KeyDown(int qtKey) {
  if (qtKey == Qt::Key_Up) StepUp();
  if (qtKey == Qt::Key_Down) StepDown();
}

bool TFSpinEdit::KeyAllowed(int qtKey) const {
  // With the editor disabled the text cannot be changed by keys that type nothing either.
  return editorEnabled_ || (qtKey != Qt::Key_Delete && qtKey != Qt::Key_Z && qtKey != Qt::Key_Y);
}

void TFSpinEdit::BringWithinLimits() {
  const std::optional<double> value = TypedValue();
  if (value && data::Clamp(*value, minValue_, maxValue_) != *value) SetValue(*value);
}

void TFSpinEdit::DoExit() {
  ui::TCustomEdit::DoExit();
  BringWithinLimits();
}

int TFSpinEdit::MinimumHeight() const {
  const int fontHeight = QFontMetrics(Font().ToQFont()).height();
  return MinimumFieldHeight(fontHeight, kSystemFontHeight, kBorderHeight, ctl3D_);
}

void TFSpinEdit::resizeEvent(QResizeEvent* event) {
  ui::TCustomEdit::resizeEvent(event);
  if (height() < MinimumHeight()) {
    resize(width(), MinimumHeight());
    return;
  }
  PlaceButton();
}

void TFSpinEdit::PlaceButton() {
  const QRect client = ClientRect();
  const ArrowPairPlace place = PlaceArrowPair(width(), height(), client.width(), button_->width());
  button_->SetBounds(client.x() + place.x, client.y() + place.y, button_->width(), place.height);
  // The text rectangle ends before the arrows, so typed text never runs under them.
  setTextMargins(2, 2, width() - (client.x() + place.textRight), 2);
}

void TFSpinEdit::paintEvent(QPaintEvent* event) {
  ui::TCustomEdit::paintEvent(event);
  // The sunken border: grey and black above and to the left, white and silver below and to the right.
  QPainter painter(this);
  const int w = width();
  const int h = height();
  const auto line = [&](QColor colour, int x1, int y1, int x2, int y2) {
    painter.setPen(colour);
    painter.drawLine(x1, y1, x2, y2);
  };
  line(QColor(128, 128, 128), 0, 0, w - 2, 0);
  line(QColor(128, 128, 128), 0, 0, 0, h - 2);
  line(Qt::black, 1, 1, w - 3, 1);
  line(Qt::black, 1, 1, 1, h - 3);
  line(Qt::white, 0, h - 1, w - 1, h - 1);
  line(Qt::white, w - 1, 0, w - 1, h - 1);
  line(QColor(192, 192, 192), 1, h - 2, w - 2, h - 2);
  line(QColor(192, 192, 192), w - 2, 1, w - 2, h - 2);
}

}  // namespace kuc::controls
