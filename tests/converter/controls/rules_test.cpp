// The controls' rules that need no window: glyph halves, the field's limits, keys and layout, the list's
// rows and the group box's frame.
#include <gtest/gtest.h>

#include "converter/controls/glyph_rules.h"
#include "converter/controls/icon_list_rules.h"
#include "converter/controls/spin_rules.h"
#include "converter/controls/transparent_group_rules.h"
#include "converter/data/decimal_text.h"
#include "converter/data/quantity_limits.h"

namespace kuc::controls {
namespace {

// A half is rounded to the even neighbour: 14.5 and 13.5 both become 14, and 15.5 becomes 16. A
// 29-pixel glyph therefore has 14 columns in its first image and 15 left for the second.
TEST(GlyphRules, HalvesRoundToEven) {
  EXPECT_EQ(HalfWidth(29), 14);
  EXPECT_EQ(HalfWidth(27), 14);
  EXPECT_EQ(HalfWidth(31), 16);
  EXPECT_EQ(HalfWidth(28), 14);
  EXPECT_EQ(Centred(20, 15), 2);  // 2.5 to even
  EXPECT_EQ(Centred(21, 15), 3);
}

// The down pin wins over everything, then the up pin wins over the mouse. Only with neither pin
// does the pressed state choose the image.
TEST(GlyphRules, PinsDecideTheImage) {
  struct Case {
    bool down, up, pressed;
    GlyphImage shown;
  };
  const Case cases[] = {
      {true, false, false, GlyphImage::Pressed},   {true, true, true, GlyphImage::Pressed},
      {false, true, true, GlyphImage::Released},   {false, false, true, GlyphImage::Pressed},
      {false, false, false, GlyphImage::Released},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownImage(c.down, c.up, c.pressed), c.shown);
}

TEST(SpinRules, ClampHoldsValuesOneInsideEachLimit) {
  struct Case {
    float value, min, max, clamped;
  };
  // A minimum of -273 holds -300 at -272, and a maximum of 100 holds 150 at 99. A limit of zero
  // does not hold a value: -5 passes a minimum of 0 and 0.5 a maximum of 0. Equal limits, 4 and 4,
  // leave even 1e9 alone. In the last case -0.5 is raised to -1 + 1 = 0.
  const Case cases[] = {
      {-300, -273, 1000, -272},
      {-5, 0, 100, -5},
      {150, 0, 100, 99},
      {7.5f, 0, 100, 7.5f},
      {500, -100, 100, 99},
      {1e9f, 4, 4, 1e9f},
      {16777200, -16777200, 16777200, 16777199},
      {0.5f, -1, 0, 0.5f},
      {-0.5f, -1, 0, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(data::Clamp(c.value, c.min, c.max), c.clamped) << c.value;
}

TEST(SpinRules, AcceptedCharacters) {
  // Going through a std::string leaves out the literal's closing null, which a loop over the
  // literal itself would also test.
  for (const char c : std::string("+-0123456789.\b\x01\x1B")) EXPECT_TRUE(IsAcceptedCharacter(c, '.', true)) << int(c);
  // The exponent letter is refused as a key, although ParseDecimal reads it in a text such as
  // "1e3".
  for (const char c : std::string("a,E \r")) EXPECT_FALSE(IsAcceptedCharacter(c, '.', true)) << int(c);
  EXPECT_TRUE(IsAcceptedCharacter(',', ',', true));
  EXPECT_FALSE(IsAcceptedCharacter('.', ',', true));
  // With the editor disabled only control characters other than backspace and Enter pass.
  for (const char c : std::string("5+.\b\r")) EXPECT_FALSE(IsAcceptedCharacter(c, '.', false)) << int(c);
  EXPECT_TRUE(IsAcceptedCharacter('\x1B', '.', false));
}

TEST(SpinRules, LayoutOfTheInputWindowsField) {
  EXPECT_EQ(MinimumFieldHeight(13, 13, 1, true), 21);
  // 97 x 21 with a 3D border: client 93 x 17, the arrows 15 wide.
  const ArrowPairPlace place = PlaceArrowPair(97, 21, 93, 15);
  // The arrows stand at the client's right edge, 93 - 15 = 78, and the text ends two pixels before
  // them, at 76.
  EXPECT_EQ(place.x, 78);
  EXPECT_EQ(place.height, 17);
  EXPECT_EQ(place.textRight, 93 - 17);
  // The two arrows share the 17 pixels without a gap: 17 / 2 gives the upper one 8, and the lower
  // one takes the odd pixel. These are the heights of ColSpinUp and ColSpinDown.
  const ArrowButtons arrows = LayOutArrows(15, 17);
  EXPECT_EQ(arrows.upHeight, 8);
  EXPECT_EQ(arrows.downTop, 8);
  EXPECT_EQ(arrows.downHeight, 9);
  // A width below 15 is raised to 15.
  EXPECT_EQ(LayOutArrows(10, 17).width, 15);
}

TEST(DecimalText, WritesTheFieldsText) {
  struct Case {
    double value;
    int precision;
    char separator;
    const char* text;
  };
  // Halves go away from zero, so 0.125 gives 0.13 and 2.5 gives 3. Ten significant digits are kept
  // and the rest are zeros: 123456789.25 becomes 123456789.30. A value that rounds to zero loses
  // its minus sign.
  const Case cases[] = {
      {7.5, 2, '.', "7.50"},
      {8.5, 2, '.', "8.50"},
      {-272, 2, '.', "-272.00"},
      {99, 2, '.', "99.00"},
      {0.125, 2, '.', "0.13"},
      {-0.125, 2, ',', "-0,13"},
      {16777199, 2, '.', "16777199.00"},
      {123456789.25, 2, '.', "123456789.30"},
      {1234567890123.0, 2, '.', "1234567890000.00"},
      {0, 2, '.', "0.00"},
      {-0.001, 2, '.', "0.00"},
      {2.5, 0, '.', "3"},
      {6, 2, ',', "6,00"},
  };
  for (const Case& c : cases) EXPECT_EQ(data::FormatFixed(c.value, c.precision, c.separator), c.text) << c.value;
}

TEST(ListRules, DrawsOneRowMoreThanFitsWhole) {
  // 139 / 13 is 10 whole rows with 9 pixels over, and that cut-off row is drawn too. With fewer
  // lines the last line is the limit, as in the next case.
  EXPECT_EQ(LastDrawnRow(40, 0, 139, 13), 10);  // rows 0 to 10: 11 rows
  EXPECT_EQ(LastDrawnRow(5, 0, 139, 13), 4);
  EXPECT_EQ(LastDrawnRow(40, 15, 139, 13), 25);
  // A result below the top row, 5, leaves no row to draw.
  EXPECT_LT(LastDrawnRow(3, 5, 139, 13), 5);  // nothing
}

TEST(ListRules, SplitsRowsAtTheFirstBarAndDropsTheFirstMarker) {
  EXPECT_EQ(SplitRow("metres|3.2_")->first, "metres");
  EXPECT_EQ(SplitRow("metres|3.2_")->second, "3.2");
  EXPECT_EQ(SplitRow("a_b|c")->first, "a_b");
  EXPECT_EQ(SplitRow("a_b|c")->second, "c");
  // Only the first underscore of the second column goes. One in the first column, as in "a_b",
  // stays.
  EXPECT_EQ(SplitRow("x|1_ and 1_")->second, "1 and 1_");
  EXPECT_FALSE(SplitRow("no bar"));
}

TEST(ListRules, FindsTheRowUnderAPoint) {
  // The rows start 2 pixels down: (33 - 2) / 13 is 2. For 200 the quotient is 15, past the 10
  // rows, so there is no row.
  EXPECT_EQ(RowAt(2 + 13 * 2 + 5, 13, 0, 10), 2);
  EXPECT_EQ(RowAt(0, 13, 3, 10), 3);  // (0 - 2) / 13 is cut toward zero
  EXPECT_EQ(RowAt(200, 13, 0, 10), std::nullopt);
}

// At the top and at the bottom the shadow runs one pixel above the highlight. The group box's own
// test finds the same four lines, 5, 6, 87 and 88, in the drawn picture.
TEST(FrameRules, EtchedLinesOfA319By89Box) {
  const auto paths = FramePaths(13, 40, 319, 89);
  EXPECT_EQ(paths[3].points[1].y, 5);   // shadow top
  EXPECT_EQ(paths[0].points[1].y, 6);   // highlight top
  EXPECT_EQ(paths[5].points[2].y, 87);  // shadow bottom
  EXPECT_EQ(paths[2].points[2].y, 88);  // highlight bottom
}

}  // namespace
}  // namespace kuc::controls
