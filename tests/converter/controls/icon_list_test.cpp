// The icon list: rows drawn, icons at their places, the second column's position, sorting.
#include "converter/controls/icon_list.h"

#include <gtest/gtest.h>

#include "tests/support/render.h"

namespace kuc::controls {
namespace {

constexpr QRgb kRed = 0xFFFF0000;

ui::TBitmap Icon() {
  QImage image(7, 7, QImage::Format_RGB32);
  image.fill(kRed);
  return ui::TBitmap(image);
}

std::vector<std::string> Lines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("unit " + std::to_string(i) + "|" + std::to_string(i) + "_");
  return lines;
}

struct ListOnStage {
  // The stage has to come before the list, which is built with its address. Members are destroyed
  // in reverse order, so the list also goes first.
  test::Stage stage{263, 229};
  TListLab list{&stage};
  ListOnStage() {
    list.SetBounds(8, 57, 231, 139);
    list.SetLineHeight(13);
    list.SetGlyph(Icon());
  }
  // Whether row r of the list shows its icon.
  bool IconAt(int row) {
    const QImage picture = test::Render(stage);
    // The list's top is at 57 and a row is 13 high; 4 pixels down falls within the 7-pixel icon.
    // Row 10 gives 57 + 130 + 4 = 191, above the list's end at 196, while row 11 gives 204 and
    // counts as not shown.
    const int y = 57 + row * 13 + 4;
    return y < 57 + 139 && picture.pixel(8 + 2, y) == kRed;
  }
};

TEST(TListLab, A139PixelListDrawsElevenRows) {
  ListOnStage on;
  on.list.SetCaptions(Lines(40));
  for (int row = 0; row <= 10; ++row) EXPECT_TRUE(on.IconAt(row)) << row;
  const QImage picture = test::Render(on.stage);
  EXPECT_EQ(picture.pixel(10, 57 + 10 * 13 + 4 + 1), kRed);   // the eleventh row, cut off at the bottom
  EXPECT_EQ(picture.pixel(10, 57 + 139), test::kBackground);  // nothing below the list

  on.list.SetTopItem(37);
  EXPECT_TRUE(on.IconAt(2));
  EXPECT_FALSE(on.IconAt(3));
}

TEST(TListLab, ARowWithoutABarStaysEmptyAndRowsBelowKeepTheirPlaces) {
  ListOnStage on;
  on.list.SetCaptions({"a|1_", "no bar", "c|3_"});
  EXPECT_TRUE(on.IconAt(0));
  EXPECT_FALSE(on.IconAt(1));
  EXPECT_TRUE(on.IconAt(2));
  // Row 0 still has its bar, so here the icon is missing only because the glyph is empty.
  on.list.SetGlyph(ui::TBitmap());
  EXPECT_FALSE(on.IconAt(0));
}

TEST(TListLab, TheSecondColumnMustStayTenPixelsInsideTheList) {
  ListOnStage on;
  EXPECT_EQ(on.list.Col2Pos(), 31);
  on.list.SetCol2Pos(300);
  EXPECT_EQ(on.list.Col2Pos(), 31);
  // The list is 231 wide, so 221 is exactly ten pixels from its right edge and is already refused.
  // A refused position keeps the earlier value, 31, and is not moved to the nearest allowed one.
  on.list.SetCol2Pos(221);
  EXPECT_EQ(on.list.Col2Pos(), 31);
  on.list.SetCol2Pos(112);
  EXPECT_EQ(on.list.Col2Pos(), 112);
}

TEST(TListLab, SortingSortsThePresentLinesAndStaysSortedWhenSwitchedOff) {
  ListOnStage on;
  on.list.SetCaptions({"yards|1_", "Feet|3_", "inches|36_"});
  on.list.SetSort(true);
  EXPECT_EQ(on.list.Captions(), (std::vector<std::string>{"Feet|3_", "inches|36_", "yards|1_"}));
  // Captions() itself was reordered, so the order in which the lines were given is gone and cannot
  // come back.
  on.list.SetSort(false);
  EXPECT_EQ(on.list.Captions(), (std::vector<std::string>{"Feet|3_", "inches|36_", "yards|1_"}));
}

}  // namespace
}  // namespace kuc::controls
