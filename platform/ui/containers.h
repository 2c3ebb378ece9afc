// The platform's containers: TPanel (a plain or bevelled area, optionally with a caption), TGroupBox (a
// framed group with a caption), TNotebook (pages shown one at a time, without tabs) and TProgressBar.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QProgressBar>
#include <QStackedWidget>
#include <string>
#include <vector>

#include "ui/win_control.h"

namespace kuc::ui {

class TPanel : public TWinControl<QFrame> {
 public:
  explicit TPanel(QWidget* parent) : TWinControl<QFrame>(parent) { SetBevelled(true); }

  void SetBevelled(bool bevelled) { setFrameStyle(bevelled ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame); }
  void SetFilled(bool filled) { setAutoFillBackground(filled); }
};

class TGroupBox : public TWinControl<QGroupBox> {
 public:
  explicit TGroupBox(QWidget* parent) : TWinControl<QGroupBox>(parent) {}
  void SetCaption(const std::string& caption) { setTitle(ToQt(caption)); }
};

class TNotebook : public TWinControl<QStackedWidget> {
 public:
  explicit TNotebook(QWidget* parent) : TWinControl<QStackedWidget>(parent) {}

  // A new page, as large as the notebook; controls are placed on it as on a window.
  QWidget* AddPage() {
    auto* page = new QWidget(this);
    addWidget(page);
    return page;
  }
  int PageIndex() const { return currentIndex(); }
  void SetPageIndex(int index) { setCurrentIndex(index); }
};

class TProgressBar : public TWinControl<QProgressBar> {
 public:
  explicit TProgressBar(QWidget* parent) : TWinControl<QProgressBar>(parent) { setTextVisible(false); }
  void SetMin(int min) { setMinimum(min); }
  void SetMax(int max) { setMaximum(max); }
  void SetPosition(int position) { setValue(position); }
  int Position() const { return value(); }
};

}  // namespace kuc::ui
