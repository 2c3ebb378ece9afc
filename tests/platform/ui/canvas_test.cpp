// The canvas's exact rules: lines without their end point, stretched copies with one colour replaced and
// no smoothing, text clipped to a rectangle.
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include "tests/support/render.h"

namespace kuc::ui {
namespace {

// Filling matters because a new QImage holds uninitialised pixels; the tests count anything still
// equal to kBackground as untouched.
QImage Blank(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(test::kBackground);
  return image;
}

TEST(TCanvas, LinesStopShortOfTheirEndPoint) {
  QImage image = Blank(12, 12);
  {
    TCanvas canvas(image);
    canvas.SetPenColor(clBlack);
    canvas.MoveTo(1, 1);
    canvas.LineTo(10, 1);   // x 1 to 9
    canvas.LineTo(10, 10);  // y 1 to 9 at x 10
    // Each line starts where the last one ended, so the corners (10, 1) and (10, 10) left out by
    // one line are painted by the next. Nothing follows this one, so (1, 10) stays blank.
    canvas.LineTo(1, 10);   // x 10 to 2 at y 10
  }
  EXPECT_EQ(test::Picture(image, QRect(0, 0, 12, 12)),
            "............\n"
            ".##########.\n"
            "..........#.\n"
            "..........#.\n"
            "..........#.\n"
            "..........#.\n"
            "..........#.\n"
            "..........#.\n"
            "..........#.\n"
            "..........#.\n"
            "..#########.\n"
            "............\n");
}

TEST(TCanvas, CopyRectReplacesExactlyOneColourAndStretchesWithoutSmoothing) {
  QImage source(4, 2, QImage::Format_RGB32);
  source.fill(0xFFFF0000);            // pure red
  source.setPixel(1, 0, 0xFFFE0000);  // almost red: stays
  source.setPixel(2, 1, 0xFF000000);
  const TBitmap glyph(source);
  QImage image = Blank(8, 4);
  {
    TCanvas canvas(image);
    // Doubling both sides turns source pixel (x, y) into the 2 x 2 block at (2x, 2y); clRed is the
    // colour replaced, clBlue its replacement.
    canvas.CopyRect(QRect(0, 0, 8, 4), glyph, QRect(0, 0, 4, 2), clRed, clBlue);
  }
  EXPECT_EQ(image.pixel(0, 0), 0xFF0000FFu);
  // Source (1, 0) covers x 2 to 3, y 0 to 1. Opposite corners are checked because smoothing would
  // blend them with their neighbours.
  EXPECT_EQ(image.pixel(2, 0), 0xFFFE0000u);
  EXPECT_EQ(image.pixel(3, 1), 0xFFFE0000u);
  EXPECT_EQ(image.pixel(4, 2), 0xFF000000u);
  EXPECT_EQ(image.pixel(5, 3), 0xFF000000u);
  EXPECT_EQ(image.pixel(7, 3), 0xFF0000FFu);
}

TEST(TCanvas, TextStaysInsideItsClipRectangle) {
  QImage image = Blank(60, 20);
  {
    TCanvas canvas(image);
    canvas.SetBrushClear(true);
    canvas.SetTextColor(clBlack);
    // QRect takes width and height, so columns 10 to 29 may be painted, while the text is placed
    // at x 5, left of them.
    canvas.TextRect(QRect(10, 0, 20, 20), 5, 2, "WWWWWWWW");
  }
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 60; ++x) {
      if (x < 10 || x >= 30) {
        ASSERT_EQ(image.pixel(x, y), test::kBackground) << x << "," << y;
      }
    }
  }
  // Without this, a canvas that drew no text at all would pass.
  EXPECT_NE(test::Picture(image, QRect(10, 0, 20, 20)).find_first_not_of(".\n"), std::string::npos);
}

TEST(TFont, TheWindowsFontHasATextCellThirteenPixelsHigh) {
  QImage image = Blank(10, 10);
  TCanvas canvas(image);
  canvas.SetFont(TFont{});
  EXPECT_EQ(canvas.TextHeight("0"), 13);
}

}  // namespace
}  // namespace kuc::ui
