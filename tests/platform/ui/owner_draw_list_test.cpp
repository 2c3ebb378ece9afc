// The owner-drawn list: its scroll bar appears only when rows are hidden and scrolls the rows.
#include "platform/ui/owner_draw_list.h"

#include <gtest/gtest.h>

#include "tests/support/render.h"

namespace kuc::ui {
namespace {

TEST(OwnerDrawList, AScrollBarForHiddenRowsOnly) {
  TOwnerDrawListBox list(nullptr);
  list.resize(200, 98);
  list.SetItemHeight(13);
  int drawn = 0;
  list.OnDrawItem = [&](TCanvas&, int, const QRect& rect, bool) {
    EXPECT_EQ(rect.height(), 13);
    ++drawn;
  };
  for (int i = 0; i < 7; ++i) list.Add("row");
  (void)test::Render(list);
  EXPECT_EQ(list.VisibleRows(), 7);
  EXPECT_FALSE(list.ScrollBar().isVisibleTo(&list));
  EXPECT_EQ(drawn, 7);
  for (int i = 0; i < 3; ++i) list.Add("row");
  (void)test::Render(list);
  EXPECT_TRUE(list.ScrollBar().isVisibleTo(&list));
  EXPECT_EQ(list.ScrollBar().maximum(), 3);
  list.ScrollBar().setValue(2);
  EXPECT_EQ(list.TopIndex(), 2);
  drawn = 0;
  (void)test::Render(list);
  EXPECT_EQ(drawn, 8);  // rows 2 to 9, the last one in part
  list.Clear();
  (void)test::Render(list);
  EXPECT_FALSE(list.ScrollBar().isVisibleTo(&list));
}

}  // namespace
}  // namespace kuc::ui
