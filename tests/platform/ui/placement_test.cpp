// Laying out a page from its table: each control through its own SetBounds and SetCaption.
#include "platform/ui/placement.h"

#include <gtest/gtest.h>

#include "platform/ui/buttons.h"
#include "platform/ui/containers.h"
#include "platform/ui/label.h"
#include "tests/support/render.h"

namespace kuc::ui {
namespace {

TEST(Placement, EachRowPlacesItsControlAndSetsOnlyTheCaptionItGives) {
  test::Stage stage(300, 200);
  TLabel kept(&stage);
  kept.SetCaption("as it was");
  TLabel emptied(&stage);
  emptied.SetCaption("to be emptied");
  TButton button(&stage);
  // A bare QWidget, with no caption of the platform's, can stand in a table too; its row gives
  // bounds alone.
  QWidget plain(&stage);
  const Placement page[] = {
      {kept, 1, 2, 30, 13},
      {emptied, 4, 20, 40, 13, ""},
      {button, 10, 40, 75, 25, "&Next >"},
      {plain, 0, 70, 50, 60},
  };
  // A row without a caption differs from one giving "": the first leaves "as it was" standing, the
  // second clears the label.
  Lay(page);
  EXPECT_EQ(kept.geometry(), QRect(1, 2, 30, 13));
  EXPECT_EQ(kept.Caption(), "as it was");
  EXPECT_EQ(emptied.geometry(), QRect(4, 20, 40, 13));
  EXPECT_EQ(emptied.Caption(), "");
  EXPECT_EQ(button.geometry(), QRect(10, 40, 75, 25));
  EXPECT_EQ(button.text(), "&Next >");
  EXPECT_EQ(plain.geometry(), QRect(0, 70, 50, 60));
}

TEST(Placement, ANotebookLaidOutSizesItsPagesAtOnce) {
  test::Stage stage(300, 200);
  TNotebook notebook(&stage);
  // The page is added before the notebook has its final bounds, so it has to follow the later
  // resize.
  QWidget* page = notebook.AddPage();
  const Placement window[] = {{notebook, 8, 8, 200, 120}};
  Lay(window);
  EXPECT_EQ(notebook.geometry(), QRect(8, 8, 200, 120));
  // Checked straight after Lay, with no event loop run and nothing shown between, so the pages
  // cannot wait for a later layout pass.
  EXPECT_EQ(page->size(), notebook.contentsRect().size());
}

}  // namespace
}  // namespace kuc::ui
