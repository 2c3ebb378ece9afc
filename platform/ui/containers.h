// The platform's containers: TPanel (a plain or bevelled area, optionally with a caption), TGroupBox (a
// framed group with a caption), TNotebook (pages shown one at a time, without tabs) and TProgressBar.
#pragma once

#include <QFrame>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <string>
#include <vector>

#include "platform/ui/speed_button.h"
#include "platform/ui/win_control.h"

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
  explicit TNotebook(QWidget* parent);

  // A new page, as large as the notebook; controls are placed on it as on a window.
  QWidget* AddPage() {
    auto* page = new QWidget(this);
    addWidget(page);
    page->setGeometry(contentsRect());
    return page;
  }
  int PageIndex() const { return currentIndex(); }
  // The keyboard focus on the page put away goes to the window's default button, where the user who
  // pressed Next or Back goes on. A wizard's pages (SetFocusNewPage) instead give the keyboard, at every
  // change, to the new page's first field, list or check box, or to the default button on a page that has
  // none, so that the keyboard and a screen reader are on the page shown.
  void SetPageIndex(int index);
  void SetFocusNewPage(bool focus) { focusNewPage_ = focus; }
  // Every page takes the notebook's new size at once, also before the window is first shown (when Qt
  // would size them only then), so that controls aligned to a page fill it from the start.
  void SetBounds(int left, int top, int width, int height) {
    TWinControl<QStackedWidget>::SetBounds(left, top, width, height);
    for (int i = 0; i < count(); ++i) widget(i)->setGeometry(contentsRect());
  }

 private:
  bool FocusDefaultButton();
  bool focusNewPage_ = false;
};

class TProgressBar : public TWinControl<QProgressBar> {
 public:
  // It starts at its minimum (Qt's bar would be "reset", at -1, until a first position is set).
  explicit TProgressBar(QWidget* parent) : TWinControl<QProgressBar>(parent) {
    setTextVisible(false);
    setValue(minimum());
  }
  void SetMin(int min) { setMinimum(min); }
  void SetMax(int max) { setMaximum(max); }
  void SetPosition(int position) { setValue(position); }
  int Position() const { return value(); }
};

}  // namespace kuc::ui
