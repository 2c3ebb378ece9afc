// TComboBox: a drop-down list whose text cannot be typed, its colour a plain fill as a field's. With
// Sorted set, the list keeps its items in the user's locale's order of words without regard to case, as
// the platform's lists do ("Énergie" beside "Energy"). OnChange fires when the user picks an item, not
// when the program selects one.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "platform/ui/win_control.h"

namespace kuc::ui {

class TComboBox : public TWinControl<QComboBox> {
 public:
  explicit TComboBox(QWidget* parent);

  void SetSorted(bool sorted) { sorted_ = sorted; }
  // Adds an item (in its sorted place when Sorted) and returns its index.
  int Add(const std::string& item);
  // Adds the items as Add adds them one after another, in one step: a whole list of names at once.
  void AddAll(const std::vector<std::string>& items);
  void Clear();
  int Count() const { return count(); }
  std::string Item(int index) const;
  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int index) { setCurrentIndex(index); }
  std::string Text() const;

  std::function<void()> OnChange;
  // A key pressed while the list has the focus and is not dropped down (a Qt::Key), before the list's own
  // handling.
  std::function<void(int key)> OnKeyDown;

  void showPopup() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The list that drops down is made at its first opening, with the style and font the list has then:
  // making it costs a window's start-up as much as all its other controls, for a list most starts never
  // open.
  void MakeList();

  bool sorted_ = false;
  bool listMade_ = false;
};

// A drop-down list as the platform's: it opens below the field with at most 8 rows and a scroll bar
// (not as a menu over the field as tall as the screen), and typing while it is open selects the first
// row that begins with what was typed in quick succession, spaces included ("US c" finds "US cups").
// TComboBox and the drive list use it.
void UsePlatformDropDown(QComboBox& combo);

// Whether a sorts before b in the list's order: the locale's order of words without regard to case, and
// among words it holds equal, Windows-1252 letters compared without regard to case.
bool SortsBefore(const std::string& a, const std::string& b);
bool SortsBefore(const QString& a, const QString& b);

}  // namespace kuc::ui
