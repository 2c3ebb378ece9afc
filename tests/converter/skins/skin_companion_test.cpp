// A skin's @2x companion: its path beside the skin, the picture sizes read from bitmap headers, and the
// match (same colours, places and borrowing, every picture exactly twice as wide and high).
#include "converter/skins/skin_companion.h"

#include <gtest/gtest.h>

#include <functional>

#include "converter/skins/skin_image.h"
#include "platform/base/byte_fields.h"
#include "platform/files/byte_source.h"
#include "platform/files/paths.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace kuc::skins {
namespace {

// Checks how a skin is paired with its double-size companion, from file names through bitmap
// headers to the comparison of two whole skins. SkinAt builds a skin at a chosen scale from
// BmpHead pictures, and ShapeOf encodes it and reads its shape back, so IsCompanionOf is mostly
// tried on shapes that went through the file format. WithRows adds pixel rows where a test needs
// complete or cut pictures. OpenMatchingCompanion is tried with real files in a temporary folder,
// and ReadSkinShape with encoded bytes that were cut or altered.
TEST(CompanionPath, StandsBesideTheSkinWithAtTwoXBeforeTheExtension) {
  // The extension is matched in either case and kept as written. An empty result means there is no
  // companion path, either because the extension is another one or because no name stands before
  // it. A name that already ends in @2x simply gets a second suffix.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Skins\\Blue.kcs", "C:\\Skins\\Blue@2x.kcs"},
      {"C:\\Skins\\Blue.KCS", "C:\\Skins\\Blue@2x.KCS"},
      {"Z:\\a b\\it's $(x).kcs", "Z:\\a b\\it's $(x)@2x.kcs"},
      {"C:\\Skins\\Blue@2x.kcs", "C:\\Skins\\Blue@2x@2x.kcs"},
      {"C:\\Skins\\Blue.bmp", ""},
      {"C:\\Skins\\.kcs", ""},
      {".kcs", ""},
      {"", ""},
  };
  for (const auto& [skin, companion] : cases) EXPECT_EQ(CompanionPath(skin), companion) << skin;
}

// A companion chosen by name is taken as its skin; every other name is a skin of its own.
TEST(SkinPathOf, AChosenCompanionIsItsSkin) {
  // Both the suffix and the extension match in either case. One suffix at most is taken off, so
  // Blue@2x@2x becomes Blue@2x, and a suffix in a folder's name does not count.
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\Skins\\night@2x.kcs", "C:\\Skins\\night.kcs"},
      {"C:\\Skins\\Night@2X.KCS", "C:\\Skins\\Night.KCS"},
      {"Z:\\a b\\it's $(x)@2x.kcs", "Z:\\a b\\it's $(x).kcs"},
      {"C:\\Skins\\Blue@2x@2x.kcs", "C:\\Skins\\Blue@2x.kcs"},
      {"C:\\Skins\\night.kcs", "C:\\Skins\\night.kcs"},
      {"C:\\Skins\\night@3x.kcs", "C:\\Skins\\night@3x.kcs"},
      {"C:\\Skins\\night@2x.bmp", "C:\\Skins\\night@2x.bmp"},
      {"C:\\Skins\\@2x.kcs", "C:\\Skins\\@2x.kcs"},  // no NAME: a skin of that name
      {"C:\\@2x.kcs\\blue.kcs", "C:\\@2x.kcs\\blue.kcs"},
      {"", ""},
  };
  for (const auto& [chosen, skin] : cases) {
    EXPECT_EQ(SkinPathOf(chosen), skin) << chosen;
    // Keeps what follows the last backslash. Without a backslash find_last_of gives npos, and npos
    // + 1 wraps to 0, so the whole string is kept.
    const std::string name = std::string(chosen).substr(std::string(chosen).find_last_of('\\') + 1);
    // The two functions must agree: a name counts as a companion's exactly when SkinPathOf changes
    // the path. The conversion to std::string makes this a comparison of text, not of pointers.
    EXPECT_EQ(IsCompanionName(name), std::string(chosen) != skin) << chosen;
  }
}

// The first bytes of a BMP file with a header of the given size and the given width and height.
std::vector<std::byte> BmpHead(std::uint32_t infoSize, std::int32_t width, std::int32_t height) {
  // 54 bytes are the 14-byte file header and a 40-byte info header. The length is the same for
  // every infoSize, so a header that claims 124 bytes is not wholly present.
  std::vector<std::byte> bytes(54);
  bytes[0] = std::byte{'B'};
  bytes[1] = std::byte{'M'};
  fields::PutLittleEndian<std::uint32_t>(bytes, 14, infoSize);
  // The 12-byte header keeps its sides as 16-bit numbers at 18 and 20; the longer ones use 32 bits
  // at 18 and 22. The casts keep the bit pattern of a negative side, so -83 is stored as
  // 0xFFFFFFAD.
  if (infoSize == 12) {
    fields::PutLittleEndian<std::uint16_t>(bytes, 18, static_cast<std::uint16_t>(width));
    fields::PutLittleEndian<std::uint16_t>(bytes, 20, static_cast<std::uint16_t>(height));
  } else {
    fields::PutLittleEndian<std::uint32_t>(bytes, 18, static_cast<std::uint32_t>(width));
    fields::PutLittleEndian<std::uint32_t>(bytes, 22, static_cast<std::uint32_t>(height));
  }
  return bytes;
}

// An uncompressed BMP file of the given size and bit count holding only its first rows (zero pixels).
std::vector<std::byte> WithRows(std::int32_t width, std::int32_t height, std::uint16_t bits, std::int32_t rows) {
  std::vector<std::byte> bytes = BmpHead(40, width, height);
  fields::PutLittleEndian<std::uint32_t>(bytes, 10, 54);
  fields::PutLittleEndian<std::uint16_t>(bytes, 28, bits);
  // BMP rows are padded to a multiple of four bytes, so the division must round down before the
  // multiplication. A row of 18 pixels at 24 bits takes 463 / 32 * 4 = 56 bytes, and one of 526
  // pixels at 1 bit takes 557 / 32 * 4 = 68.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  // The row count is independent of the height in the header, which lets a test make a picture
  // that ends too early.
  bytes.resize(bytes.size() + rowBytes * static_cast<std::size_t>(rows));
  return bytes;
}

TEST(BmpSize, ReadsEveryHeaderKindAndRefusesWhatIsNoBitmap) {
  EXPECT_EQ(BmpSize(BmpHead(40, 263, 83)), (PictureSize{263, 83}));
  EXPECT_EQ(BmpSize(BmpHead(40, 263, -83)), (PictureSize{263, 83}));  // top-down
  EXPECT_EQ(BmpSize(BmpHead(124, 2, 3)), (PictureSize{2, 3}));
  EXPECT_EQ(BmpSize(BmpHead(12, 64, 19)), (PictureSize{64, 19}));
  EXPECT_FALSE(BmpSize(BmpHead(12, 0, 19)));
  EXPECT_FALSE(BmpSize(BmpHead(12, 64, 0)));
  EXPECT_FALSE(BmpSize(BmpHead(40, 0, 5)));
  // A negative sign is allowed only on the height, where it marks the row order.
  EXPECT_FALSE(BmpSize(BmpHead(40, -4, 5)));
  EXPECT_FALSE(BmpSize(BmpHead(40, 4, 0)));
  // INT32_MIN has no positive counterpart in 32 bits, so its sign cannot simply be dropped.
  EXPECT_FALSE(BmpSize(BmpHead(40, 4, INT32_MIN)));
  EXPECT_FALSE(BmpSize(BmpHead(8, 4, 4)));
  const std::vector<std::byte> whole = BmpHead(40, 4, 4);
  // Twenty bytes end in the middle of the width, which fills bytes 18 to 21.
  EXPECT_FALSE(BmpSize(std::span(whole).first(20)));
  std::vector<std::byte> notBmp = BmpHead(40, 4, 4);
  notBmp[0] = std::byte{'b'};
  EXPECT_FALSE(BmpSize(notBmp));
}

// A skin whose pictures are bare bitmap headers of the windows' sizes (enough for the match), times scale.
SkinImageFile SkinAt(int scale) {
  // Indexed by window and then by slot, in the order of SlotsOf. A pair of zeros stands for an
  // entry that borrows, and button widths already count both glyphs, such as 128 for a 64-pixel
  // button.
  const int sizes[3][14][2] = {
      {{263, 83}, {40, 13}, {20, 12}, {28, 13}, {263, 19}, {128, 19}},
      {{263, 229}, {0, 0}, {0, 0}, {0, 0}, {263, 19}, {128, 19}, {9, 9}},
      {{344, 233},
       {0, 0},
       {0, 0},
       {344, 19},
       {327, 154},
       {327, 154},
       {164, 20},
       {164, 20},
       {128, 19},
       {128, 20},
       {128, 19},
       {128, 19},
       {128, 19},
       {128, 19}},
  };
  SkinImageFile image;
  image.name = "Skin";
  image.fieldColor = 0x00FFFFFF;
  image.labelTextColor = 0x00332211;
  for (const SkinWindow window : kSkinWindows) {
    const auto w = static_cast<std::size_t>(window);
    for (std::size_t i = 0; i < SlotsOf(window).size(); ++i) {
      const auto [width, height] = sizes[w][i];
      // The place does not depend on the scale, because a companion keeps the places of its skin.
      // Deriving it from the index gives each entry of a window a different one.
      SkinPicture picture{static_cast<std::uint16_t>(3 * i), static_cast<std::uint16_t>(i), {}};
      if (width != 0) picture.bmp = BmpHead(40, scale * width, scale * height);
      image.Section(window).push_back(picture);
    }
  }
  return image;
}

// Returns nothing both when encoding fails and when the shape cannot be read. EXPECT is used
// because the ASSERT macros need a function that returns void.
std::optional<SkinShape> ShapeOf(const SkinImageFile& image) {
  const auto bytes = EncodeSkin(image);
  EXPECT_TRUE(bytes.has_value());
  if (!bytes) return std::nullopt;
  return ReadSkinShape(files::MemorySource(*bytes));
}

TEST(IsCompanionOf, OnlyTheSameSkinAtExactlyTwiceThePixels) {
  const std::optional<SkinShape> skin = ShapeOf(SkinAt(1));
  ASSERT_TRUE(skin);
  ASSERT_TRUE(ShapeOf(SkinAt(2)));
  EXPECT_TRUE(IsCompanionOf(*ShapeOf(SkinAt(2)), *skin));

  struct Case {
    const char* what;
    // A std::function is needed because some of the lambdas capture the picture helper.
    std::function<void(SkinImageFile&)> change;
  };
  const auto picture = [](SkinImageFile& image, SkinWindow window, std::size_t i) -> SkinPicture& {
    return image.Section(window)[i];
  };
  // Apart from the first two, each case spoils one thing in an otherwise matching companion. The
  // title strip should be 526 x 38 and the copy icon 18 x 18, so 527 and 17 miss by a single
  // pixel. The picture given to the borrowing entry has the right doubled size, 80 x 26, so only
  // the borrowing differs.
  const Case cases[] = {
      {"the same size", [](SkinImageFile& image) { image = SkinAt(1); }},
      {"three times", [](SkinImageFile& image) { image = SkinAt(3); }},
      {"a title strip a pixel wider",
       [&](SkinImageFile& image) { picture(image, SkinWindow::Input, 4).bmp = BmpHead(40, 527, 38); }},
      {"a copy icon a pixel lower",
       [&](SkinImageFile& image) { picture(image, SkinWindow::Output, 6).bmp = BmpHead(40, 18, 17); }},
      {"a button elsewhere", [&](SkinImageFile& image) { picture(image, SkinWindow::Preferences, 9).left += 1; }},
      {"its own picture where the skin borrows",
       [&](SkinImageFile& image) { picture(image, SkinWindow::Output, 1).bmp = BmpHead(40, 80, 26); }},
      {"another colour", [](SkinImageFile& image) { image.labelTextColor ^= 1; }},
      {"a picture that is no bitmap",
       [&](SkinImageFile& image) { picture(image, SkinWindow::Input, 0).bmp[0] = std::byte{'X'}; }},
      {"a background whose rows are cut",
       [&](SkinImageFile& image) { picture(image, SkinWindow::Input, 0).bmp = WithRows(526, 166, 24, 165); }},
      {"a copy icon one byte short",
       [&](SkinImageFile& image) {
         // Eighteen rows of 56 bytes make 1008 bytes of pixels, of which the next line takes away
         // the last.
         picture(image, SkinWindow::Output, 6).bmp = WithRows(18, 18, 24, 18);
         picture(image, SkinWindow::Output, 6).bmp.pop_back();
       }},
      {"a 1-bit title strip cut",
       [&](SkinImageFile& image) { picture(image, SkinWindow::Input, 4).bmp = WithRows(526, 38, 1, 37); }},
  };
  for (const Case& c : cases) {
    // A fresh companion for each case keeps one change from leaking into the next.
    SkinImageFile companion = SkinAt(2);
    c.change(companion);
    const std::optional<SkinShape> shape = ShapeOf(companion);
    // Either outcome passes: the shape cannot be read at all, or it is read and does not match.
    EXPECT_FALSE(shape && IsCompanionOf(*shape, *skin)) << c.what;
  }
  // Pictures with all their rows are still the skin at twice the pixels.
  SkinImageFile whole = SkinAt(2);
  // These have the same sizes and bit counts as the cut cases above, so a refusal there can only
  // come from the missing bytes.
  whole.Section(SkinWindow::Output)[6].bmp = WithRows(18, 18, 24, 18);
  whole.Section(SkinWindow::Input)[4].bmp = WithRows(526, 38, 1, 38);
  EXPECT_TRUE(IsCompanionOf(*ShapeOf(whole), *skin));

  // A side too long to double is no side of a companion (twice 1,073,741,826 would wrap to a negative
  // number in an int).
  SkinShape huge = *skin;
  SkinShape wrapped = *ShapeOf(SkinAt(2));
  // The sizes set below matter only for an entry with its own picture.
  ASSERT_FALSE(huge.sections[0][0].borrows);
  huge.sections[0][0].size = {1073741826, 1};
  // Twice 1,073,741,826 is 2,147,483,652, which less 2^32 is -2,147,483,644. The shape is written
  // to directly because BmpSize refuses a negative width.
  wrapped.sections[0][0].size = {-2147483644, 2};
  EXPECT_FALSE(IsCompanionOf(wrapped, huge));

  // Another name or author is still the same skin.
  SkinImageFile renamed = SkinAt(2);
  renamed.name = "Skin at 2x";
  EXPECT_TRUE(IsCompanionOf(*ShapeOf(renamed), *skin));
}

// The companion is painted from a device pixel ratio of 1.5 up (a screen scaled by 150 %), and not
// below it.
TEST(OpenMatchingCompanion, FromADevicePixelRatioOfOneAndAHalf) {
  const test::TemporaryFolder folder("kuc-companion");
  const auto write = [&](const std::string& name, const std::vector<std::byte>& bytes) {
    test::WriteBytes(folder.Path() / name, bytes);
  };
  const auto skin = EncodeSkin(SkinAt(1));
  const auto companion = EncodeSkin(SkinAt(2));
  ASSERT_TRUE(skin && companion);
  write("Blue.kcs", *skin);
  write("Blue@2x.kcs", *companion);
  const std::string path = files::ToWindowsPath((folder.Path() / "Blue.kcs").string());
  // The skin itself is passed from memory, while its companion has to be found on disk beside the
  // given path.
  const files::MemorySource skinFile(*skin);
  for (const double ratio : {1.5, 2.0, 3.0}) EXPECT_TRUE(OpenMatchingCompanion(path, skinFile, ratio)) << ratio;
  // 1.4999999 shows that the ratio is not rounded before it is compared.
  for (const double ratio : {1.0, 1.25, 1.49, 1.4999999}) {
    EXPECT_FALSE(OpenMatchingCompanion(path, skinFile, ratio)) << ratio;
  }
}

TEST(ReadSkinShape, RefusesWhatIsNotAWholeSkin) {
  const auto bytes = EncodeSkin(SkinAt(1));
  ASSERT_TRUE(bytes.has_value());
  // The last picture is a bare 54-byte header, so taking 60 bytes off the end removes it and cuts
  // into the entry head before it.
  for (std::size_t size : {std::size_t{0}, std::size_t{8}, std::size_t{889}, std::size_t{900}, bytes->size() - 60}) {
    EXPECT_FALSE(ReadSkinShape(files::MemorySource(std::span(*bytes).first(size)))) << size;
  }
  std::vector<std::byte> later = *bytes;
  // Byte 7 is the last one of the version; raising it from b to c makes the file a later
  // release's.
  later[7] = std::byte{'c'};
  EXPECT_FALSE(ReadSkinShape(files::MemorySource(later)));
  std::vector<std::byte> backwards = *bytes;
  fields::PutLittleEndian<std::uint32_t>(backwards, kOutputSectionField, 100);  // inside the header
  EXPECT_FALSE(ReadSkinShape(files::MemorySource(backwards)));
}

}  // namespace
}  // namespace kuc::skins
