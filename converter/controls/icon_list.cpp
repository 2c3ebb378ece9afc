#include "controls/icon_list.h"

#include <algorithm>

#include "controls/icon_list_rules.h"
#include "ui/canvas.h"
#include "ui/combo_box.h"

namespace kuc::controls {

TListLab::TListLab(QWidget* parent) : ui::TGraphicControl(parent), lineHeight_(Font().ToQFont().pixelSize()) {}

void TListLab::SetCaptions(const std::vector<std::string>& captions) {
  captions_ = captions;
  if (sort_) SortCaptions();
}

void TListLab::SetCol2Pos(int position) {
  if (position == col2Pos_ || position >= Width() - 10) return;
  col2Pos_ = position;
  Repaint();
}

void TListLab::SetHeadColor(ui::TColor colour) {
  if (colour == headColor_) return;
  headColor_ = colour;
  Repaint();
}

void TListLab::SetLineHeight(int height) {
  if (height == lineHeight_) return;
  lineHeight_ = height;
  Repaint();
}

void TListLab::SetSort(bool sort) {
  if (sort == sort_) return;
  sort_ = sort;
  if (sort_) SortCaptions();
  Repaint();
}

void TListLab::SetTopItem(int item) {
  if (item == topItem_) return;
  topItem_ = item;
  Repaint();
}

void TListLab::SortCaptions() { std::stable_sort(captions_.begin(), captions_.end(), ui::SortsBefore); }

void TListLab::Paint(ui::TCanvas& canvas) {
  canvas.SetFont(Font());
  canvas.SetBrushClear(true);
  const int count = static_cast<int>(captions_.size());
  const int last = LastDrawnRow(count, topItem_, Height(), lineHeight_);
  for (int i = topItem_; i <= last; ++i) {
    if (i < 0) continue;
    const std::optional<RowColumns> columns = SplitRow(captions_[static_cast<std::size_t>(i)]);
    if (!columns) continue;
    const int y = (i - topItem_) * lineHeight_;
    if (!glyph_.Empty()) canvas.Draw(2, y + 4, glyph_);
    canvas.SetTextColor(headColor_);
    canvas.TextRect(rect(), 13, y + 2, columns->first);
    canvas.SetTextColor(Font().color);
    canvas.TextRect(rect(), col2Pos_, y + 2, columns->second);
  }
}

}  // namespace kuc::controls
