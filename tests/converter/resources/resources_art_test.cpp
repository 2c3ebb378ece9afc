// The converter's fixed artwork as the windows take it from the resources: the About window's picture
// and buttons, and the program icon.
#include <gtest/gtest.h>

#include <QColor>
#include <cmath>

#include "converter/resources/resources.h"

namespace kuc::resources {
namespace {

// Gives the relative luminance of the web contrast formula: each channel is scaled to 0 to 1 and
// made linear before weighing, since the stored sRGB values do not grow evenly with light. The
// weights add up to 1, so black gives 0 and white gives 1.
double Luminance(const QColor& colour) {
  const auto channel = [](double value) {
    value /= 255.0;
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

TEST(ResourcesArt, EveryPictureHasTheSizeItsControlExpects) {
  struct Case {
    const char* name;
    int width, height;
  } cases[] = {
      {"About", 400, 281},     {"AboutOK", 136, 24},      {"AboutWebSite", 134, 24},
      {"ProgramIcon", 32, 32}, {"ProgramIcon16", 16, 16},
  };
  for (const Case& c : cases) {
    const ui::TBitmap bitmap = Bitmap(c.name);
    ASSERT_FALSE(bitmap.Empty()) << c.name;
    EXPECT_EQ(bitmap.Width(), c.width) << c.name;
    EXPECT_EQ(bitmap.Height(), c.height) << c.name;
  }
  // A button's picture holds two images side by side, 68 pixels each in the 136 of AboutOK. The
  // halves must differ: the same image drawn twice would pass the size check above.
  for (const char* button : {"AboutOK", "AboutWebSite"}) {
    const QImage glyph = Bitmap(button).Image();
    const int half = glyph.width() / 2;
    EXPECT_NE(glyph.copy(0, 0, half, glyph.height()), glyph.copy(half, 0, half, glyph.height())) << button;
  }
}

TEST(ResourcesArt, TheVersionIsWrittenInWhiteOnGroundDarkEnoughToReadIt) {
  const QImage about = Bitmap("About").Image();
  for (int y = 156; y < 156 + 13; ++y) {
    for (int x = 357; x < 357 + 21; ++x) {
      // The 1.05 is white's luminance, 1, plus the formula's 0.05. A ratio of 4.5 therefore allows
      // a ground luminance of about 0.183 at most, and one lighter pixel in the 21 by 13 area
      // fails the test.
      const double contrast = 1.05 / (Luminance(about.pixelColor(x, y)) + 0.05);
      ASSERT_GE(contrast, 4.5) << "at " << x << "," << y;
    }
  }
}

TEST(ResourcesArt, TheIconKeepsItsTransparentCorners) {
  for (const char* icon : {"ProgramIcon", "ProgramIcon16"}) {
    const QImage image = Bitmap(icon).Image();
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << icon;
    EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2).alpha(), 255) << icon;
  }
  EXPECT_EQ(Bitmap("About").Image().pixelColor(0, 0).alpha(), 255);
}

}  // namespace
}  // namespace kuc::resources
