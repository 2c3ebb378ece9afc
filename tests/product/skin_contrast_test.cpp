// Every text of every window of every shipped skin stands at least 4.5:1 against what is behind it (the
// WCAG rule for small text), measured on the windows as `kcs preview` paints them, at the screen's own
// density and at twice it (where the skin's @2x companion is painted).
//
// A region holds one text and mostly its ground. Its ground is the median luminance of its pixels; its
// ink is the pixel furthest from the ground on the side of the text (the core of a stem, which the
// antialiasing leaves at the text's full colour). Contrast is (L1 + 0.05) / (L2 + 0.05) of the relative
// luminances.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"

namespace kuc::test {
namespace {

namespace fs = std::filesystem;

double Channel(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb pixel) {
  return 0.2126 * Channel(qRed(pixel)) + 0.7152 * Channel(qGreen(pixel)) + 0.0722 * Channel(qBlue(pixel));
}

double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The contrast of the text in a region of the picture (given in the window's own pixels, scaled).
double TextContrast(const QImage& picture, const QRect& region, int scale) {
  std::vector<double> luminances;
  const QRect pixels(region.x() * scale, region.y() * scale, region.width() * scale, region.height() * scale);
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    for (int x = pixels.left(); x <= pixels.right(); ++x) luminances.push_back(Luminance(picture.pixel(x, y)));
  }
  if (luminances.empty()) return 0;
  std::vector<double> sorted = luminances;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
  const double ground = sorted[sorted.size() / 2];
  const auto [darkest, lightest] = std::minmax_element(luminances.begin(), luminances.end());
  return std::max(Ratio(ground, *darkest), Ratio(ground, *lightest));
}

struct TextRegion {
  const char* text;
  QRect area;  // in the window's pixels
};

struct WindowTexts {
  const char* window;  // kcs preview's --window
  bool inactive;
  std::vector<TextRegion> texts;
};

// The texts each window shows, where it shows them: the skin's own (titles, button captions, hints) and
// the window's (fields, lists, labels, group captions) with kcs preview's sample content.
const std::vector<WindowTexts>& AllWindowTexts() {
  static const std::vector<WindowTexts> kWindows = {
      {"input",
       false,
       {{"title", {30, 2, 196, 15}},
        {"quantity 34", {10, 26, 74, 17}},
        {"unit list: centimetres", {114, 26, 124, 17}},
        {"category list: Length", {58, 58, 108, 17}},
        {"Category", {6, 57, 48, 19}},
        {"Convert button", {195, 59, 58, 15}}}},
      {"input", true, {{"inactive title", {30, 2, 196, 15}}}},
      {"output",
       false,
       {{"title", {30, 2, 196, 15}},
        {"sentence", {7, 23, 251, 32}},
        {"result names", {20, 58, 97, 136}},
        {"result values", {119, 58, 118, 136}},
        {"hint", {22, 204, 166, 17}},
        {"Back button", {195, 205, 58, 15}}}},
      {"output", true, {{"inactive title", {30, 2, 196, 15}}}},
      {"preferences",
       false,
       {{"title", {30, 2, 284, 15}},
        {"General tab", {33, 22, 74, 17}},
        {"Advanced tab", {112, 24, 74, 15}},
        {"Interface Skin caption", {17, 40, 84, 14}},
        {"skin path", {23, 59, 227, 17}},
        {"Browse button", {262, 59, 60, 15}},
        {"credits", {22, 80, 236, 41}},
        {"Conversion Data File caption", {17, 135, 128, 14}},
        {"data file date lines", {22, 151, 226, 32}},
        {"Download button", {262, 155, 60, 15}},
        {"Help button", {131, 207, 58, 14}},
        {"Save button", {203, 207, 58, 15}},
        {"Cancel button", {275, 207, 58, 15}}}},
      {"preferences", true, {{"inactive title", {30, 2, 284, 15}}}},
      {"advanced",
       false,
       {{"General tab", {33, 24, 74, 15}},
        {"Advanced tab", {112, 22, 74, 17}},
        {"Proxy Settings caption", {17, 40, 84, 14}},
        {"proxy", {23, 59, 227, 17}},
        {"Detect button", {262, 59, 60, 15}},
        {"proxy help", {22, 80, 300, 60}}}},
  };
  return kWindows;
}

struct ShippedSkin {
  const char* file;
  int scale;  // the screen's device pixel ratio
};

class SkinContrastTest : public ::testing::TestWithParam<ShippedSkin> {};

TEST_P(SkinContrastTest, EveryTextOfEveryWindowStandsAtLeast4point5To1) {
  const ShippedSkin skin = GetParam();
  const fs::path path = fs::path(KUC_PROGRAM_DIR) / skin.file;
  ASSERT_TRUE(fs::exists(path)) << path;
  TemporaryFolder folder;
  std::ostringstream faint;
  int measured = 0;
  for (const WindowTexts& window : AllWindowTexts()) {
    const std::string picture =
        (folder.Path() / (std::string(window.window) + (window.inactive ? "-inactive" : "") + ".png")).string();
    std::vector<std::string> arguments = {"preview", path.string(), "--window", window.window};
    if (window.inactive) arguments.push_back("--inactive");
    arguments.insert(arguments.end(), {"-o", picture});
    const ProcessResult preview = RunProcess(
        KUC_KCS, arguments, {}, {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_SCALE_FACTOR", std::to_string(skin.scale)}});
    ASSERT_EQ(preview.status, 0) << window.window << ": " << preview.err;
    const QImage shown = QImage(QString::fromStdString(picture)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shown.isNull()) << picture;
    for (const TextRegion& text : window.texts) {
      const double contrast = TextContrast(shown, text.area, skin.scale);
      ++measured;
      if (contrast < 4.5)
        faint << "\n  " << window.window << (window.inactive ? " (inactive)" : "") << ": " << text.text << " "
              << contrast << ":1";
    }
  }
  EXPECT_GT(measured, 30);
  EXPECT_TRUE(faint.str().empty()) << skin.file << " at " << skin.scale << "x: texts below 4.5:1:" << faint.str();
}

INSTANTIATE_TEST_SUITE_P(ShippedSkins, SkinContrastTest,
                         ::testing::Values(ShippedSkin{"default.kcs", 1}, ShippedSkin{"default.kcs", 2},
                                           ShippedSkin{"night.kcs", 1}, ShippedSkin{"night.kcs", 2}),
                         [](const ::testing::TestParamInfo<ShippedSkin>& shipped) {
                           return fs::path(shipped.param.file).stem().string() + "_at_" +
                                  std::to_string(shipped.param.scale) + "x";
                         });

// The measurement itself: black on white is 21:1, a mid grey on white about 4.5:1, and a region of one
// colour has no text at all.
TEST(TextContrast, MeasuresAsTheRuleDoes) {
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (int x = 2; x < 8; ++x) picture.setPixel(x, 5, qRgb(0, 0, 0));
  for (int x = 12; x < 18; ++x) picture.setPixel(x, 5, qRgb(0x76, 0x76, 0x76));
  EXPECT_NEAR(TextContrast(picture, {0, 0, 10, 10}, 1), 21.0, 0.01);
  EXPECT_NEAR(TextContrast(picture, {10, 0, 10, 10}, 1), 4.54, 0.01);
  EXPECT_NEAR(TextContrast(picture, {0, 0, 10, 4}, 1), 1.0, 1e-9);
}

}  // namespace
}  // namespace kuc::test
