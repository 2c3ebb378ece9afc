// The group box's etched frame, to the pixel.
#include "converter/controls/transparent_group.h"

#include <gtest/gtest.h>

#include <QTest>

#include "tests/support/render.h"

namespace kuc::controls {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlue = 0xFF0000FF;

struct BoxOnStage {
  test::Stage stage{330, 100};
  TTransGroup box{&stage};
  BoxOnStage() {
    box.SetBounds(4, 4, 319, 89);
    box.SetHiLite(ui::clWhite);
    box.SetShadow(ui::clBlue);
    box.SetEnabled(false);
  }
  QRgb At(int x, int y) { return test::Render(stage).pixel(4 + x, 4 + y); }
};

TEST(TTransGroup, A319By89BoxHasItsLinesAt5And6And87And88) {
  BoxOnStage on;
  on.box.SetCaption("Proxy Settings");
  const QImage picture = test::Render(on.stage);
  auto at = [&](int x, int y) { return picture.pixel(4 + x, 4 + y); };
  EXPECT_EQ(at(5, 5), kBlue);   // top: shadow outside
  EXPECT_EQ(at(5, 6), kWhite);  // and highlight inside
  EXPECT_EQ(at(300, 5), kBlue);
  EXPECT_EQ(at(300, 6), kWhite);
  EXPECT_EQ(at(100, 87), kBlue);  // bottom: highlight outside
  EXPECT_EQ(at(100, 88), kWhite);
  EXPECT_EQ(at(0, 40), kBlue);  // left: shadow outside
  EXPECT_EQ(at(1, 40), kWhite);
  EXPECT_EQ(at(318, 40), kWhite);  // right: highlight outside
  EXPECT_EQ(at(317, 40), kBlue);
  EXPECT_EQ(at(160, 40), test::kBackground);  // the inside is not filled
}

TEST(TTransGroup, AnEmptyCaptionLeavesTheGapOfItsTopEdgeEmpty) {
  BoxOnStage on;
  const QImage picture = test::Render(on.stage);
  for (int x = 10; x <= 13; ++x) {
    EXPECT_EQ(picture.pixel(4 + x, 4 + 5), test::kBackground) << x;
    EXPECT_EQ(picture.pixel(4 + x, 4 + 6), test::kBackground) << x;
  }
  EXPECT_EQ(picture.pixel(4 + 9, 4 + 5), kBlue);
  EXPECT_EQ(picture.pixel(4 + 14, 4 + 5), kBlue);
}

// A disabled group box lets mouse presses through to the picture behind it, as the preferences window
// needs for dragging by its page; an enabled one takes them itself.
TEST(TTransGroup, ADisabledBoxLetsPressesReachThePictureBehindIt) {
  test::Stage stage(330, 100);
  ui::TControl picture(&stage);
  picture.SetBounds(0, 0, 330, 100);
  int picturePresses = 0;
  picture.OnMouseDown = [&](ui::TMouseButton, ui::TShiftState, int x, int y) {
    ++picturePresses;
    EXPECT_EQ(QPoint(x, y), QPoint(60, 40));  // in the picture's own coordinates
  };
  TTransGroup box(&stage);
  box.SetBounds(4, 4, 319, 89);
  int boxPresses = 0;
  box.OnMouseDown = [&](ui::TMouseButton, ui::TShiftState, int, int) { ++boxPresses; };
  box.SetEnabled(false);
  stage.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
  QTest::mousePress(stage.windowHandle(), Qt::LeftButton, {}, QPoint(60, 40));  // through the window's hit test
  QTest::mouseRelease(stage.windowHandle(), Qt::LeftButton, {}, QPoint(60, 40));
  EXPECT_EQ(picturePresses, 1);
  EXPECT_EQ(boxPresses, 0);

  box.SetEnabled(true);
  QTest::mousePress(stage.windowHandle(), Qt::LeftButton, {}, QPoint(60, 40));
  QTest::mouseRelease(stage.windowHandle(), Qt::LeftButton, {}, QPoint(60, 40));
  EXPECT_EQ(boxPresses, 1);
  EXPECT_EQ(picturePresses, 1);
}

}  // namespace
}  // namespace kuc::controls
