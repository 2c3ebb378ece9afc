// TWinControl<Q>: the platform's terms over one of Qt's own widgets (an edit, a list, a scroll bar):
// bounds, colours, font, hint, and the enter and exit notices of keyboard focus.
#pragma once

#include <QFocusEvent>
#include <QPalette>
#include <functional>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/font.h"
#include "platform/ui/sunken_border.h"
#include "platform/ui/text.h"

namespace kuc::ui {

template <class QtWidget>
class TWinControl : public QtWidget {
 public:
  explicit TWinControl(QWidget* parent) : QtWidget(parent) { QtWidget::setFont(font_.ToQFont()); }

  int Left() const { return QtWidget::x(); }
  int Top() const { return QtWidget::y(); }
  int Width() const { return QtWidget::width(); }
  int Height() const { return QtWidget::height(); }
  void SetBounds(int left, int top, int width, int height) { QtWidget::setGeometry(left, top, width, height); }
  bool Enabled() const { return QtWidget::isEnabled(); }
  void SetEnabled(bool enabled) { QtWidget::setEnabled(enabled); }
  void SetVisible(bool visible) { QtWidget::setVisible(visible); }

  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font) {
    font_ = font;
    QtWidget::setFont(font.ToQFont());
    ApplyColours();
  }
  void SetFontColor(TColor colour) {
    font_.color = colour;
    ApplyColours();
  }
  TColor Color() const { return colour_; }
  void SetColor(TColor colour) {
    colour_ = colour;
    ApplyColours();
  }

  void SetHint(const std::string& hint) {
    hint_ = hint;
    QtWidget::setToolTip(showHint_ ? ToQt(hint_) : QString());
  }
  void SetShowHint(bool show) {
    showHint_ = show;
    QtWidget::setToolTip(showHint_ ? ToQt(hint_) : QString());
  }

  std::function<void()> OnEnter;
  std::function<void()> OnExit;

 protected:
  // For a control that reacts to its own change of font: it gives itself the font in its constructor,
  // once its own handling of the change is in place.
  struct FontByControl {};
  TWinControl(QWidget* parent, FontByControl) : QtWidget(parent) {}
  void SetDesignFont() { QtWidget::setFont(font_.ToQFont()); }

  void focusInEvent(QFocusEvent* event) override {
    QtWidget::focusInEvent(event);
    DoEnter(event->reason() == Qt::MouseFocusReason);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QtWidget::focusOutEvent(event);
    DoExit();
  }
  // The enter and exit steps, for a control that adds its own.
  virtual void DoEnter(bool /*byMouse*/) {
    if (OnEnter) Application().Guarded(OnEnter);
  }
  virtual void DoExit() {
    if (OnExit) Application().Guarded(OnExit);
  }

 private:
  void ApplyColours() {
    QPalette palette = QtWidget::palette();
    palette.setColor(QPalette::Base, ToQColor(colour_));
    palette.setColor(QPalette::Button, ToQColor(colour_));
    palette.setColor(QPalette::Text, ToQColor(font_.color));
    palette.setColor(QPalette::ButtonText, ToQColor(font_.color));
    palette.setColor(QPalette::WindowText, ToQColor(font_.color));
    // Disabled, a control keeps its colour and greys its text, as the platform's controls do.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
      palette.setColor(QPalette::Disabled, role, kGreyText);
    }
    QtWidget::setPalette(palette);
  }

  TFont font_;
  TColor colour_ = clWindow;
  std::string hint_;
  bool showHint_ = false;
};

}  // namespace kuc::ui
