// The built-in arrow bitmaps, pixel for pixel.
#include "converter/resources/resources.h"

#include <gtest/gtest.h>

#include "tests/support/render.h"

namespace kuc::resources {
namespace {

std::string Picture(const ui::TBitmap& bitmap) {
  return test::Picture(bitmap.Image(), QRect(0, 0, bitmap.Width(), bitmap.Height()));
}

TEST(Resources, ColSpinUpAndColSpinDownAreDrawnAsTheFieldExpects) {
  const ui::TBitmap up = Bitmap("ColSpinUp");
  // The sizes are asserted first, so a bitmap of the wrong size stops the test before its pixels
  // are compared.
  ASSERT_EQ(up.Width(), 30);
  ASSERT_EQ(up.Height(), 8);
  // The 30 columns are two pictures of 15, with the arrow's tip at column 7 and again at 15 + 7 =
  // 22. Their edges have W and g swapped.
  EXPECT_EQ(Picture(up),
            "WWWWWWWWWWWWWWgggggggggggggggW\n"
            "WsssssssssssssggsssssssssssssW\n"
            "Wssssss#ssssssggssssss#ssssssW\n"
            "Wsssss###sssssggsssss###sssssW\n"
            "Wssss#####ssssggssss#####ssssW\n"
            "Wsss#######sssggsss#######sssW\n"
            "WsssssssssssssggsssssssssssssW\n"
            "gggggggggggggggWWWWWWWWWWWWWWW\n");
  const ui::TBitmap down = Bitmap("ColSpinDown");
  ASSERT_EQ(down.Width(), 30);
  ASSERT_EQ(down.Height(), 9);
  // A row is 30 letters and a line break, 31 characters, so this compares the first six of the
  // nine rows.
  EXPECT_EQ(Picture(down).substr(0, 31 * 6),
            "WWWWWWWWWWWWWWgggggggggggggggW\n"
            "WsssssssssssssggsssssssssssssW\n"
            "Wsss#######sssggsss#######sssW\n"
            "Wssss#####ssssggssss#####ssssW\n"
            "Wsssss###sssssggsssss###sssssW\n"
            "Wssssss#ssssssggssssss#ssssssW\n");
  // An unknown name gives an empty bitmap.
  EXPECT_TRUE(Bitmap("NoSuchResource").Empty());
}

}  // namespace
}  // namespace kuc::resources
