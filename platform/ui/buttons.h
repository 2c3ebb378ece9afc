// The platform's plain buttons: TButton (a push button that may close a modal window with a result) and
// TCheckBox.
#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/win_control.h"

namespace kuc::ui {

class TButton : public TWinControl<QPushButton> {
 public:
  explicit TButton(QWidget* parent) : TWinControl<QPushButton>(parent) {
    connect(this, &QPushButton::clicked, [this] {
      Application().Guarded([this] {
        if (OnClick) OnClick();
        if (result_ != TModalResult::None) {
          if (auto* form = dynamic_cast<TForm*>(window())) form->SetModalResult(result_);
        }
      });
    });
  }

  void SetCaption(const std::string& caption) { setText(ToQt(caption)); }
  void SetModalResult(TModalResult result) { result_ = result; }
  // The default button is pressed by Enter anywhere in its window (unless another button has the focus,
  // which Enter then presses), the cancel button by Escape; TForm does both.
  void SetDefault(bool isDefault) { setDefault(isDefault); }
  void SetCancel(bool isCancel) { setProperty(kCancelButtonProperty, isCancel); }
  bool Cancel() const { return property(kCancelButtonProperty).toBool(); }

  std::function<void()> OnClick;

 private:
  TModalResult result_ = TModalResult::None;
};

class TCheckBox : public TWinControl<QCheckBox> {
 public:
  explicit TCheckBox(QWidget* parent) : TWinControl<QCheckBox>(parent) {
    connect(this, &QCheckBox::toggled, [this](bool) {
      if (OnClick) Application().Guarded(OnClick);
    });
  }

  void SetCaption(const std::string& caption) { setText(ToQt(caption)); }
  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked) { setChecked(checked); }

  std::function<void()> OnClick;
};

}  // namespace kuc::ui
