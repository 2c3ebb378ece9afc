// Placement: one control of a window as designed, its bounds in its parent's client area and its caption.
// A window lays out each page from a table of them, one row a control in the order the designer lists
// them, so that the window reads line by line against its designed control list:
//
//   const ui::Placement kFolderPage[] = {
//       {FolderText, 0, 0, 299, 28, "Specify a destination directory for the application."},
//       {PathBox, 0, 48, 299, 21},
//   };
//   ui::Lay(kFolderPage);
//
// Lay sets each control's bounds and then its caption, through the control's own SetBounds and
// SetCaption (a notebook's SetBounds also sizes its pages). A row without a caption leaves the control's
// caption as it is; a row with "" sets an empty one. Laying out does not make or reorder controls, so the
// tab order stays the order in which the window makes them.
//
// The tables stand between "// clang-format off" and "// clang-format on", so that the formatter keeps one
// row a control instead of packing rows side by side.
#pragma once

#include <QWidget>
#include <span>
#include <string>
#include <string_view>

namespace kuc::ui {

struct Placement {
  template <class Control>
  Placement(Control& placed, int x, int y, int w, int h, std::string_view text = {})
      : control(&placed), left(x), top(y), width(w), height(h), caption(text), apply(&Apply<Control>) {}

  QWidget* control;
  int left, top, width, height;
  std::string_view caption;  // no caption (a null view) leaves the control's own

 private:
  template <class Control>
  static void Apply(const Placement& row) {
    Control& control = static_cast<Control&>(*row.control);
    if constexpr (requires { control.SetBounds(0, 0, 0, 0); }) {
      control.SetBounds(row.left, row.top, row.width, row.height);
    } else {
      control.setGeometry(row.left, row.top, row.width, row.height);
    }
    if constexpr (requires { control.SetCaption(std::string()); }) {
      if (row.caption.data() != nullptr) control.SetCaption(std::string(row.caption));
    }
  }

  void (*apply)(const Placement&);
  friend void Lay(std::span<const Placement> rows);
};

// Places every row's control and sets its caption, in the table's order.
inline void Lay(std::span<const Placement> rows) {
  for (const Placement& row : rows) row.apply(row);
}

}  // namespace kuc::ui
