// The group box's etched frame, to the pixel.
#include "controls/transparent_group.h"

#include <gtest/gtest.h>

#include "support/render.h"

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
  EXPECT_EQ(at(5, 5), kBlue);     // top: shadow outside
  EXPECT_EQ(at(5, 6), kWhite);   // and highlight inside
  EXPECT_EQ(at(300, 5), kBlue);
  EXPECT_EQ(at(300, 6), kWhite);
  EXPECT_EQ(at(100, 87), kBlue);  // bottom: highlight outside
  EXPECT_EQ(at(100, 88), kWhite);
  EXPECT_EQ(at(0, 40), kBlue);    // left: shadow outside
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

}  // namespace
}  // namespace kuc::controls
