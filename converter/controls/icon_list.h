// TListLab: the output window's list of result lines, drawn straight onto the window's picture. Each row
// is "first column|second column", headed by the same small icon; the list keeps no selection and does
// no scrolling of its own: its owner sets TopItem and works out the row under a point (icon_list_rules.h).
#pragma once

#include <string>
#include <vector>

#include "ui/bitmap.h"
#include "ui/control.h"

namespace kuc::controls {

class TListLab : public ui::TGraphicControl {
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

 protected:
  void Paint(ui::TCanvas& canvas) override;

 private:
  void SortCaptions();

  std::vector<std::string> captions_;
  int col2Pos_ = 31;
  ui::TBitmap glyph_;
  ui::TColor headColor_ = ui::clBlack;
  int lineHeight_;
  bool sort_ = false;
  int topItem_ = 0;
};

}  // namespace kuc::controls
