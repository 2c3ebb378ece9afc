// The shipped default.kcs: a usable skin whose every picture is a bitmap the windows read, of the size
// and at the place the windows expect, with the header buttons borrowed where the layout allows it.
#include <gtest/gtest.h>

#include <map>

#include "converter/skins/skin_image.h"
#include "platform/ui/bitmap.h"
#include "tests/support/file_contents.h"

namespace kuc::skins {
namespace {

// Decodes the skin file named by KUC_SHIPPED_SKIN and holds its entries against a table of places
// and sizes. SetUp fills bytes_ and skin_ anew for each test. The tests then walk kSkinWindows and
// SlotsOf(window), using one index both for the slot and for its entry in skin_.Section(window),
// so the two lists must keep the same order. An entry that borrows has no bitmap of its own, so
// the size and glyph checks pass over it.
struct Place {
  int left, top, width, height;  // width and height of the control: a button's glyph is twice as wide
};

// The places and sizes of every control with a picture, as the windows lay them out.
const std::map<std::pair<SkinWindow, std::string_view>, Place>& Places() {
  // Built on the first call and kept. The string_view keys point at literals, so they stay valid
  // for the whole run. The lookup uses at(), which throws for a pair that is not listed, so a new
  // slot needs a row here unless the test handles it apart, as it does ListLab1.
  static const std::map<std::pair<SkinWindow, std::string_view>, Place> places = {
      {{SkinWindow::Input, "Image1"}, {0, 0, 263, 83}},
      {{SkinWindow::Input, "QButton"}, {4, 2, 20, 13}},
      {{SkinWindow::Input, "MinButton"}, {232, 3, 10, 12}},
      {{SkinWindow::Input, "CButton"}, {247, 2, 14, 13}},
      {{SkinWindow::Input, "GreyHead"}, {0, 0, 263, 19}},
      {{SkinWindow::Input, "Button1"}, {192, 57, 64, 19}},
      {{SkinWindow::Output, "Image1"}, {0, 0, 263, 229}},
      {{SkinWindow::Output, "QButton"}, {4, 2, 20, 13}},
      {{SkinWindow::Output, "MinButton"}, {232, 3, 10, 12}},
      {{SkinWindow::Output, "CButton"}, {247, 2, 14, 13}},
      {{SkinWindow::Output, "GreyHead"}, {0, 0, 263, 19}},
      {{SkinWindow::Output, "ColStyleSpeed2"}, {192, 203, 64, 19}},
      {{SkinWindow::Preferences, "Image1"}, {0, 0, 344, 233}},
      {{SkinWindow::Preferences, "QButton"}, {4, 2, 20, 13}},
      {{SkinWindow::Preferences, "CButton"}, {328, 2, 14, 13}},  // the output window's 14 x 13 picture
      {{SkinWindow::Preferences, "GreyHead"}, {0, 0, 344, 19}},
      {{SkinWindow::Preferences, "PanelA"}, {0, 0, 327, 154}},
      {{SkinWindow::Preferences, "PanelB"}, {0, 0, 327, 154}},
      {{SkinWindow::Preferences, "TabA"}, {29, 20, 82, 20}},
      {{SkinWindow::Preferences, "TabB"}, {108, 20, 82, 20}},
      {{SkinWindow::Preferences, "SavButton"}, {200, 205, 64, 19}},
      {{SkinWindow::Preferences, "HlpButton"}, {128, 204, 64, 20}},
      {{SkinWindow::Preferences, "CncButton"}, {272, 205, 64, 19}},
      {{SkinWindow::Preferences, "DLButton"}, {251, 113, 64, 19}},
      {{SkinWindow::Preferences, "SkinButton"}, {251, 17, 64, 19}},
      {{SkinWindow::Preferences, "Detect"}, {251, 17, 64, 19}},
  };
  return places;
}

// Tells the controls with a single picture from those whose bitmap holds two glyphs side by side.
// ListLab1 is in neither group, so callers must deal with it themselves.
bool IsPicture(std::string_view control) {
  return control == "Image1" || control == "GreyHead" || control == "PanelA" || control == "PanelB";
}

class ShippedSkinTest : public ::testing::Test {
 protected:
  // A fatal assertion here keeps the test body from running, so the tests may use skin_ without
  // checking it again. The check for empty bytes comes first so that an absent file is reported by
  // its path and not as a decoding error.
  void SetUp() override {
    bytes_ = test::ReadBytes(KUC_SHIPPED_SKIN);
    ASSERT_FALSE(bytes_.empty()) << "no " << KUC_SHIPPED_SKIN;
    auto decoded = DecodeSkin(files::MemorySource(bytes_));
    ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
    skin_ = std::move(*decoded);
  }

  // Bytes that do not parse give an empty bitmap, which callers detect with Empty(). The entry
  // index is not checked and must lie within the window's section.
  ui::TBitmap Bitmap(SkinWindow window, std::size_t entry) const {
    const auto bitmap = ui::TBitmap::FromBmp(skin_.Section(window)[entry].bmp);
    return bitmap ? *bitmap : ui::TBitmap();
  }

  std::vector<std::byte> bytes_;
  SkinImageFile skin_;
};

TEST_F(ShippedSkinTest, IsAUsableSkinWithCredits) {
  const auto credits = ReadSkinCredits(files::MemorySource(bytes_));
  ASSERT_TRUE(credits.has_value()) << credits.error().message;
  EXPECT_EQ(credits->substr(0, 7), "Name : ");
  EXPECT_GT(skin_.name.size(), 0u);
  EXPECT_GT(skin_.author.size(), 0u);
  EXPECT_NE(skin_.eMail.find('@'), std::string::npos);
}

TEST_F(ShippedSkinTest, EveryPictureIsABitmapOfItsControlsSizeAtItsPlace) {
  for (const SkinWindow window : kSkinWindows) {
    const std::span<const SkinSlot> windowSlots = SlotsOf(window);
    for (std::size_t i = 0; i < windowSlots.size(); ++i) {
      const std::string what = EntryName(window, windowSlots[i].control);
      const SkinPicture& picture = skin_.Section(window)[i];
      // ListLab1 has no row in Places(), so it has to leave the loop before the at() below. Only
      // upper limits on its size are tested, not its place.
      if (windowSlots[i].control == "ListLab1") {
        const ui::TBitmap icon = Bitmap(window, i);
        ASSERT_FALSE(icon.Empty()) << what;
        EXPECT_LE(icon.Width(), 9) << what;  // it stands at x = 2, and clicks up to x = 10 copy
        EXPECT_LE(icon.Height(), 9) << what;
        continue;
      }
      const Place place = Places().at({window, windowSlots[i].control});
      EXPECT_EQ(picture.left, place.left) << what;
      EXPECT_EQ(picture.top, place.top) << what;
      // The place is compared before this line because a borrowing entry still carries its own:
      // the preferences window's CButton stands at 328, the output window's at 247.
      if (picture.Borrows()) continue;
      const ui::TBitmap bitmap = Bitmap(window, i);
      ASSERT_FALSE(bitmap.Empty()) << what << " is not a valid bitmap";
      // Button1 is 64 wide, so its bitmap must be 128 wide; the input window's GreyHead stays at
      // 263.
      const int glyphWidth = IsPicture(windowSlots[i].control) ? place.width : 2 * place.width;
      EXPECT_EQ(bitmap.Width(), glyphWidth) << what;
      EXPECT_EQ(bitmap.Height(), place.height) << what;
      // A slot width of 0 sets no demand; any other must agree with the bitmap as well as with the
      // table.
      if (windowSlots[i].width != 0) {
        EXPECT_EQ(bitmap.Width(), windowSlots[i].width) << what;
      }
    }
  }
}

TEST_F(ShippedSkinTest, TheHeaderButtonsOfTheOtherWindowsAreBorrowed) {
  std::vector<std::string> borrowing;
  for (const SkinWindow window : kSkinWindows) {
    const std::span<const SkinSlot> windowSlots = SlotsOf(window);
    for (std::size_t i = 0; i < windowSlots.size(); ++i) {
      if (skin_.Section(window)[i].Borrows()) borrowing.push_back(EntryName(window, windowSlots[i].control));
    }
  }
  // Comparing whole vectors catches a missing borrower, an extra one and a change in the order of
  // the windows or slots.
  EXPECT_EQ(borrowing, (std::vector<std::string>{"the output window's QButton", "the output window's MinButton",
                                                 "the output window's CButton", "the preferences window's QButton",
                                                 "the preferences window's CButton"}));
}

TEST_F(ShippedSkinTest, EveryButtonLooksDifferentPressedAndTheGroupLinesDiffer) {
  for (const SkinWindow window : kSkinWindows) {
    const std::span<const SkinSlot> windowSlots = SlotsOf(window);
    for (std::size_t i = 0; i < windowSlots.size(); ++i) {
      if (IsPicture(windowSlots[i].control) || windowSlots[i].control == "ListLab1" ||
          skin_.Section(window)[i].Borrows())
        continue;
      const ui::TBitmap glyph = Bitmap(window, i);
      const QImage& image = glyph.Image();
      // For a 128-pixel glyph this compares columns 0 to 63 with columns 64 to 127 over the full
      // height.
      const int half = glyph.Width() / 2;
      EXPECT_NE(image.copy(0, 0, half, glyph.Height()), image.copy(half, 0, half, glyph.Height()))
          << EntryName(window, windowSlots[i].control);
    }
  }
  // Equal colours would hide two of the preferences window's three group boxes.
  EXPECT_NE(skin_.groupShadowColor, skin_.groupHiLiteColor);
  // Text in the colour of its own field could not be read.
  EXPECT_NE(skin_.fieldColor, skin_.fieldTextColor);
}

}  // namespace
}  // namespace kuc::skins
