// On a screen of a device pixel ratio of 2 the windows paint a skin's @2x companion at full density when
// it matches the skin, and the skin itself (each of its pixels shown as four) when there is none or it
// does not match; the skin in effect is always the one chosen.
#include <gtest/gtest.h>

#include <QImage>

#include "converter/skins/skin_image.h"
#include "converter/windows/input_window.h"
#include "converter/windows/output_window.h"
#include "platform/files/byte_source.h"
#include "platform/ui/bitmap.h"
#include "tests/converter/windows/converter_fixture.h"
#include "tests/support/file_contents.h"

namespace kuc::test {
namespace {

using skins::SkinImageFile;
using skins::SkinWindow;

SkinImageFile Decoded(const std::vector<std::byte>& bytes) {
  const files::MemorySource source(bytes);
  auto image = skins::DecodeSkin(source);
  EXPECT_TRUE(image.has_value());
  return image ? *image : SkinImageFile{};
}

// The picture at twice the pixels with a fine pattern that no doubling of a picture gives: every other
// pixel of every other row white.
QImage FineDouble(const QImage& picture, int extraWidth) {
  QImage twice =
      picture.scaled(picture.width() * 2 + extraWidth, picture.height() * 2).convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < twice.height(); y += 2) {
    for (int x = 1; x < twice.width(); x += 2) twice.setPixel(x, y, qRgb(255, 255, 255));
  }
  return twice;
}

// The companion of a skin: every picture drawn anew at twice the pixels; extraWidth widens the input
// window's title strip picture beyond that.
std::vector<std::byte> Companion(const std::vector<std::byte>& skin, int extraWidth = 0) {
  SkinImageFile image = Decoded(skin);
  for (const SkinWindow window : skins::kSkinWindows) {
    for (std::size_t i = 0; i < image.Section(window).size(); ++i) {
      skins::SkinPicture& picture = image.Section(window)[i];
      if (picture.Borrows()) continue;
      const auto bitmap = ui::TBitmap::FromBmp(picture.bmp);
      EXPECT_TRUE(bitmap.has_value());
      const bool strip = window == SkinWindow::Input && i == 4;  // GreyHead
      picture.bmp = ui::TBitmap(FineDouble(bitmap->Image(), strip ? extraWidth : 0)).ToBmp();
    }
  }
  auto bytes = skins::EncodeSkin(image);
  EXPECT_TRUE(bytes.has_value());
  return bytes ? *bytes : std::vector<std::byte>{};
}

// The picture of an entry of a skin, as it stands in the file.
QImage EntryPicture(const std::vector<std::byte>& skin, SkinWindow window, std::size_t entry) {
  const auto bitmap = ui::TBitmap::FromBmp(Decoded(skin).Section(window)[entry].bmp);
  return bitmap ? bitmap->Image() : QImage();
}

class SkinCompanion : public ConverterFixture {
 protected:
  void SetUp() override {
    WriteDataFile({CategoryOf("Length", 3)});
    skin_ = SkinBytes(StandardTestSkin());
    WriteBytes("default.kcs", skin_);
  }

  void WriteBytes(const std::string& name, const std::vector<std::byte>& bytes) {
    test::WriteBytes(folder_ / name, bytes);
  }

  // The inactive title strip of the input window as the screen shows it, in the screen's pixels.
  QImage ShownTitleStrip() {
    input_->AppDeactivate();
    const QImage shown = input_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.size(), QSize(526, 166));
    return shown.copy(0, 0, 526, 38);
  }

  QImage OneXStripDoubled() {
    const QImage strip = EntryPicture(skin_, SkinWindow::Input, 4).convertToFormat(QImage::Format_RGB32);
    return strip.scaled(strip.width() * 2, strip.height() * 2).copy(0, 0, 526, 38);
  }

  std::vector<std::byte> skin_;
};

TEST_F(SkinCompanion, AMatchingCompanionPaintsItsPicturesAtFullDensity) {
  const std::vector<std::byte> companion = Companion(skin_);
  WriteBytes("default@2x.kcs", companion);
  Start();
  ASSERT_DOUBLE_EQ(input_->devicePixelRatioF(), 2.0);
  const QImage strip = ShownTitleStrip();
  const QImage twice =
      EntryPicture(companion, SkinWindow::Input, 4).convertToFormat(QImage::Format_RGB32).copy(0, 0, 526, 38);
  EXPECT_EQ(strip, twice);
  EXPECT_NE(strip, OneXStripDoubled());
  // The controls keep the windows' sizes: a 2x glyph makes a button as wide as the 1x glyph's half.
  EXPECT_EQ(input_->GreyHead.size(), QSize(263, 19));
  EXPECT_EQ(input_->QButton.size(), QSize(20, 13));
  EXPECT_EQ(output_->MinButton.size(), QSize(10, 12));  // borrowed from the input window
  EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("default.kcs"));
  EXPECT_TRUE(boxes_.boxes.empty());
}

TEST_F(SkinCompanion, WithoutACompanionOrWithOneThatDoesNotMatchTheSkinItselfIsShownSilently) {
  struct Case {
    const char* what;
    std::optional<std::vector<std::byte>> companion;
  };
  std::vector<std::byte> otherColours = [&] {
    SkinImageFile image = Decoded(Companion(skin_));
    image.fieldColor ^= 0x00010101;
    auto bytes = skins::EncodeSkin(image);
    return bytes ? *bytes : std::vector<std::byte>{};
  }();
  // Right in every size, but the title strip's bitmap has 7 bits a pixel, which no bitmap has: the
  // companion's painting fails at it, and the skin itself is painted instead.
  std::vector<std::byte> damaged = [&] {
    SkinImageFile image = Decoded(Companion(skin_));
    std::vector<std::byte>& strip = image.Section(SkinWindow::Input)[4].bmp;
    strip[28] = std::byte{7};
    auto bytes = skins::EncodeSkin(image);
    return bytes ? *bytes : std::vector<std::byte>{};
  }();
  const std::vector<Case> cases = {
      {"no companion", std::nullopt},
      {"a title strip one pixel wider than twice", Companion(skin_, 1)},
      {"a title strip two pixels wider than twice", Companion(skin_, 2)},
      {"other colours", otherColours},
      {"the skin itself at its size", skin_},
      {"not a skin", std::vector<std::byte>(2000, std::byte{'x'})},
      {"a damaged title strip", damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(folder_ / "default@2x.kcs");
    if (c.companion) WriteBytes("default@2x.kcs", *c.companion);
    Start();
    EXPECT_EQ(ShownTitleStrip(), OneXStripDoubled());
    EXPECT_EQ(input_->QButton.size(), QSize(20, 13));
    EXPECT_EQ(state_.settings.CurrentSkin(), ProgramFile("default.kcs"));
    EXPECT_TRUE(boxes_.boxes.empty());
  }
}

}  // namespace
}  // namespace kuc::test
