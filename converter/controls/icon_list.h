// TListLab: the output window's list of result lines, drawn straight onto the window's picture. Each row
// is "first column|second column", headed by the same small icon. It does no scrolling of its own: its
// owner sets TopItem and works out the row under a point (icon_list_rules.h).
//
// It takes the keyboard: Up, Down, Home and End move a selected line (drawn on the highlight colour
// while the list has the focus) and tell the owner, which scrolls it into view; Enter, Space and Ctrl+C
// ask the owner to copy the selected line, Ctrl+Shift+C every line. A screen reader reads each line as
// LineText gives it (as the clipboard would hold it), with the copy as the line's default action.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/accessible.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/control.h"

namespace kuc::controls {

class TListLab : public ui::TGraphicControl, public ui::TAccessibleSource {
 public:
  explicit TListLab(QWidget* parent);

  const std::vector<std::string>& Captions() const { return captions_; }
  // Copies the lines (sorted when Sort is set); does not repaint by itself.
  void SetCaptions(const std::vector<std::string>& captions);
  int Col2Pos() const { return col2Pos_; }
  void SetCol2Pos(int position);
  const ui::TBitmap& Glyph() const { return glyph_; }
  void SetGlyph(const ui::TBitmap& glyph) { glyph_ = glyph; }
  ui::TColor HeadColor() const { return headColor_; }
  void SetHeadColor(ui::TColor colour);
  int LineHeight() const { return lineHeight_; }
  void SetLineHeight(int height);
  bool Sort() const { return sort_; }
  void SetSort(bool sort);
  int TopItem() const { return topItem_; }
  void SetTopItem(int item);

  // The selected line, or -1; setting it repaints the list but raises nothing.
  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);

  // A line as the user reads it (the row string itself when not set).
  std::function<std::string(const std::string& row)> LineText;
  std::function<void(int row)> OnSelectLine;  // the keyboard moved the selection to row
  std::function<void(int row)> OnCopyLine;    // Enter, Space, Ctrl+C, or the line's default action
  ui::TNotifyEvent OnCopyAll;                 // Ctrl+Shift+C

  QAccessibleInterface* CreateAccessible() override;

 protected:
  void Paint(ui::TCanvas& canvas) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void SortCaptions();
  void MoveSelection(int index);

  std::vector<std::string> captions_;
  int col2Pos_ = 31;
  ui::TBitmap glyph_;
  ui::TColor headColor_ = ui::clBlack;
  int lineHeight_;
  bool sort_ = false;
  int topItem_ = 0;
  int itemIndex_ = -1;
};

}  // namespace kuc::controls
