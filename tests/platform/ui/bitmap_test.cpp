// Bitmaps from BMP files: every valid variant, and damaged files as errors rather than crashes.
#include "platform/ui/bitmap.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <filesystem>

#include "tests/support/file_contents.h"

namespace kuc::ui {
namespace {

namespace fs = std::filesystem;

const fs::path kSuite = KUC_BMPSUITE;
const fs::path kFixtures = fs::path(KUC_BMPSUITE).parent_path() / "bitmaps";

TEST(TBitmap, ReadsEveryValidVariantToTheSamePicture) {
  // The suite's good files show one picture in 1 to 32 bits, RLE, top-down, OS/2 and V4/V5 headers.
  // Files of the same colours must decode to the same pixels whatever their encoding.
  const std::vector<std::vector<const char*>> sameColours = {
      {"pal8.bmp", "pal8rle.bmp", "pal8topdown.bmp", "pal8os2.bmp", "pal8v4.bmp", "pal8v5.bmp", "pal8-0.bmp"},
      {"pal4.bmp", "pal4rle.bmp"},
      {"rgb24.bmp", "rgb32.bmp", "rgb32bf.bmp", "rgb24pal.bmp", "rgb32bfdef.bmp"},
      {"rgb16.bmp", "rgb16bfdef.bmp"},
  };
  for (const std::vector<const char*>& group : sameColours) {
    const auto first = TBitmap::FromBmp(test::ReadBytes(kSuite / "g" / group[0]));
    ASSERT_TRUE(first) << group[0];
    EXPECT_EQ(first->Width(), 127);
    EXPECT_EQ(first->Height(), 64);
    for (const char* name : group) {
      const auto other = TBitmap::FromBmp(test::ReadBytes(kSuite / "g" / name));
      ASSERT_TRUE(other) << name;
      EXPECT_TRUE(*other == *first) << name << " differs from " << group[0];
    }
  }
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSuite / "g")) {
    const auto bitmap = TBitmap::FromBmp(test::ReadBytes(entry.path()));
    ASSERT_TRUE(bitmap) << entry.path();
    EXPECT_FALSE(bitmap->Empty()) << entry.path();
    ++files;
  }
  EXPECT_GE(files, 25);
}

TEST(TBitmap, SurvivesQuestionableFiles) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kSuite / "q")) {
    const auto bitmap = TBitmap::FromBmp(test::ReadBytes(entry.path()));
    if (bitmap) {
      EXPECT_FALSE(bitmap->Empty()) << entry.path();
    }
  }
}

// What Qt's own BMP decoder makes of a file, as 32-bit RGB.
QImage QtDecoded(const std::vector<std::byte>& file) {
  QByteArray data(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "BMP");
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

void ExpectAsQtDecodes(const std::vector<std::byte>& file, const std::string& name) {
  const QImage expected = QtDecoded(file);
  const auto bitmap = TBitmap::FromBmp(file);
  if (expected.isNull()) {
    EXPECT_FALSE(bitmap) << name;
    return;
  }
  ASSERT_TRUE(bitmap) << name;
  EXPECT_EQ(bitmap->Image().size(), expected.size()) << name;
  EXPECT_TRUE(bitmap->Image() == expected) << name;
  EXPECT_EQ(bitmap->Image().dotsPerMeterX(), expected.dotsPerMeterX()) << name;
  EXPECT_EQ(bitmap->Image().dotsPerMeterY(), expected.dotsPerMeterY()) << name;
}

// Writes v into the four bytes from at, lowest first.
void Put32(std::vector<std::byte>& file, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) file[at + i] = std::byte((v >> (8 * i)) & 0xFF);
}

// The file header and the 40-byte information header of an uncompressed file as long as the vector, its
// pixels at pixelsAt, with a table of colours entries (0: none announced).
void PutHeaders(std::vector<std::byte>& file, std::size_t pixelsAt, std::int32_t width, std::int32_t height,
                unsigned bits, std::uint32_t colours = 0) {
  file[0] = std::byte{'B'};
  file[1] = std::byte{'M'};
  Put32(file, 2, static_cast<std::uint32_t>(file.size()));
  Put32(file, 10, static_cast<std::uint32_t>(pixelsAt));
  Put32(file, 14, 40);
  Put32(file, 18, static_cast<std::uint32_t>(width));
  Put32(file, 22, static_cast<std::uint32_t>(height));
  Put32(file, 26, 1 | (bits << 16));  // planes, bits per pixel
  Put32(file, 38, 2835);              // 72 dots per inch across
  Put32(file, 42, 3780);              // 96 dots per inch down
  Put32(file, 46, colours);
}

// A plain 24-bit file (the form of a skin's pictures) of width x height pixels, each a different colour.
std::vector<std::byte> TwentyFourBitFile(std::int32_t width, std::int32_t height, std::uint32_t gap = 0) {
  const std::size_t rowBytes = ((static_cast<std::size_t>(width) * 24 + 31) / 32) * 4;
  const std::size_t rows = static_cast<std::size_t>(height < 0 ? -height : height);
  std::vector<std::byte> file(54 + gap + rowBytes * rows);
  PutHeaders(file, 54 + gap, width, height, 24);
  for (std::size_t i = 54 + gap; i < file.size(); ++i) file[i] = std::byte((i * 37 + i / 3) & 0xFF);
  return file;
}

// The plain 24-bit files are copied to pixels directly: they must come out exactly as Qt's decoder gives
// them, rows in either order, odd widths whose rows are padded, a gap before the pixels; a file with any
// other layout is still Qt's to read, and one cut short is refused.
TEST(TBitmap, ReadsPlainTwentyFourBitFilesAsQtsDecoderDoes) {
  const struct {
    std::int32_t width, height;
    std::uint32_t gap;
  } cases[] = {{1, 1, 0}, {2, 3, 0}, {3, 2, 0}, {5, 7, 0}, {263, 83, 0}, {4, -3, 0}, {7, -5, 0}, {6, 4, 10}};
  for (const auto& c : cases) {
    const std::string name =
        std::to_string(c.width) + " x " + std::to_string(c.height) + " gap " + std::to_string(c.gap);
    const std::vector<std::byte> file = TwentyFourBitFile(c.width, c.height, c.gap);
    ExpectAsQtDecodes(file, name);
    // Cut short, Qt's decoder would leave the last row as it found the memory: refused instead.
    EXPECT_FALSE(TBitmap::FromBmp(std::vector<std::byte>(file.begin(), file.end() - 1))) << name << " cut short";
  }
  std::vector<std::byte> pixelsInHeader = TwentyFourBitFile(4, 4);
  pixelsInHeader[10] = std::byte{20};
  ExpectAsQtDecodes(pixelsInHeader, "pixels inside the header");
  std::vector<std::byte> pixelsBeyondEnd = TwentyFourBitFile(4, 4);
  pixelsBeyondEnd[12] = std::byte{0x10};
  EXPECT_FALSE(TBitmap::FromBmp(pixelsBeyondEnd)) << "pixels beyond the end: no row of the picture is there";
  for (const char* folder : {"g", "q"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(kSuite / folder)) {
      ExpectAsQtDecodes(test::ReadBytes(entry.path()), entry.path().string());
    }
  }
}

// A palette file of width x height pixels, bits per pixel, a table of colours entries (0: announced as
// none, meaning all 2^bits), each pixel's index taken from its place modulo indices.
std::vector<std::byte> PaletteFile(unsigned bits, std::int32_t width, std::int32_t height, std::uint32_t colours,
                                   unsigned indices) {
  const std::uint32_t entries = colours != 0 ? colours : 1u << bits;
  const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  const std::size_t rows = static_cast<std::size_t>(height < 0 ? -height : height);
  const std::size_t pixelsAt = 54 + 4 * std::size_t{entries};
  std::vector<std::byte> file(pixelsAt + rowBytes * rows);
  PutHeaders(file, pixelsAt, width, height, bits, colours);
  for (std::uint32_t i = 0; i < entries; ++i) Put32(file, 54 + 4 * i, (i * 0x3F1D7Bu) & 0xFFFFFFu);
  for (std::size_t row = 0; row < rows; ++row) {
    for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
      const unsigned index = static_cast<unsigned>(row * 7 + x * 3) % indices;
      const std::size_t at = pixelsAt + row * rowBytes + x * bits / 8;
      const unsigned shift = 8 - bits * (static_cast<unsigned>(x) % (8 / bits) + 1);
      file[at] |= std::byte((index << shift) & 0xFF);
    }
  }
  return file;
}

// Palette files of 1, 4 and 8 bits (the spin arrows are 4-bit) are looked up into pixels directly: they
// come out as Qt's decoder gives them, with a full or a short table, rows in either order and padded; a
// pixel beyond a short table leaves the file to Qt's decoder.
TEST(TBitmap, ReadsPlainPaletteFilesAsQtsDecoderDoes) {
  for (const unsigned bits : {1u, 4u, 8u}) {
    for (const std::int32_t width : {1, 3, 7, 9, 30}) {
      for (const std::int32_t height : {5, -4}) {
        for (const std::uint32_t colours : {0u, 2u}) {
          const std::string name = std::to_string(bits) + " bits " + std::to_string(width) + " x " +
                                   std::to_string(height) + " colours " + std::to_string(colours);
          const unsigned indices = colours != 0 ? colours : 1u << bits;
          const std::vector<std::byte> file = PaletteFile(bits, width, height, colours, indices);
          ExpectAsQtDecodes(file, name);
          EXPECT_FALSE(TBitmap::FromBmp(std::vector<std::byte>(file.begin(), file.end() - 1))) << name << " cut";
          if (bits > 1 && colours != 0)
            ExpectAsQtDecodes(PaletteFile(bits, width, height, colours, 5), name + " beyond");
        }
      }
    }
  }
}

TEST(TBitmap, RefusesDamagedFiles) {
  const std::vector<std::byte> good = test::ReadBytes(kSuite / "g/pal8rle.bmp");
  for (std::size_t size : {std::size_t{0}, std::size_t{2}, std::size_t{13}, std::size_t{30}, std::size_t{53}}) {
    const auto cut = TBitmap::FromBmp(std::span(good.data(), size));
    ASSERT_FALSE(cut) << size;
    EXPECT_EQ(cut.error(), "Bitmap image is not valid");
  }
  // Every other length just must not crash.
  for (std::size_t size = 54; size < good.size(); size += 7) (void)TBitmap::FromBmp(std::span(good.data(), size));

  std::vector<std::byte> notBmp = good;
  notBmp[0] = std::byte{'X'};
  EXPECT_FALSE(TBitmap::FromBmp(notBmp));
  std::vector<std::byte> huge = good;
  huge[18] = std::byte{0xFF};  // a width of about two billion pixels
  huge[21] = std::byte{0x7F};
  EXPECT_FALSE(TBitmap::FromBmp(huge));
}

// An uncompressed picture whose body stops before its last row is refused: decoded, its missing rows
// would be painted black as if the picture held them. A compressed one is the decoder's to judge.
TEST(TBitmap, RefusesAnUncompressedBodyCutBeforeItsLastRow) {
  for (const char* name :
       {"g/rgb24.bmp", "g/pal8.bmp", "g/pal1.bmp", "g/rgb16.bmp", "g/rgb32bf.bmp", "g/pal8os2.bmp"}) {
    const std::vector<std::byte> whole = test::ReadBytes(kSuite / name);
    ASSERT_TRUE(TBitmap::FromBmp(whole)) << name;
    const std::vector<std::byte> cut(whole.begin(), whole.end() - 10);
    EXPECT_FALSE(TBitmap::FromBmp(cut)) << name;
  }
}

// Every header form is held to the same side limit of 16,384 pixels. The old 12-byte header (16-bit
// sizes) once let a picture of 18,427 x 73 through, which then could not be written back and read again.
TEST(TBitmap, EveryHeaderFormHasTheSameSideLimit) {
  const std::vector<std::byte> wide = test::ReadBytes(kFixtures / "core-header-18427x73.bmp");
  const auto refused = TBitmap::FromBmp(wide);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "Bitmap image is not valid");

  // The same header at the limit and just past it, on either side, with a short pixel run.
  const auto coreHeader = [](std::uint16_t width, std::uint16_t height) {
    std::vector<std::byte> file(14 + 12 + 6 + 64);
    const auto put16 = [&file](std::size_t at, std::uint16_t v) {
      file[at] = std::byte(v & 0xFF);
      file[at + 1] = std::byte(v >> 8);
    };
    file[0] = std::byte{'B'};
    file[1] = std::byte{'M'};
    put16(2, static_cast<std::uint16_t>(file.size()));
    put16(10, 14 + 12 + 6);
    put16(14, 12);
    put16(18, width);
    put16(20, height);
    put16(22, 1);  // planes
    put16(24, 1);  // bits per pixel
    return file;
  };
  const struct {
    std::uint16_t width, height;
    bool fits;
  } cases[] = {{16384, 1, true},      {1, 16384, true},  {16385, 1, false}, {1, 16385, false}, {18427, 73, false},
               {65535, 65535, false}, {1, 65535, false}, {0, 1, false},     {1, 0, false}};
  for (const auto& c : cases) {
    const auto bitmap = TBitmap::FromBmp(coreHeader(c.width, c.height));
    if (!c.fits) {
      EXPECT_FALSE(bitmap) << c.width << " x " << c.height;
      continue;
    }
    if (!bitmap) continue;  // a short pixel run may be refused too; what loads must write back
    EXPECT_TRUE(TBitmap::FromBmp(bitmap->ToBmp())) << c.width << " x " << c.height;
  }
}

TEST(TBitmap, WritesBackTheSamePicture) {
  const auto original = TBitmap::FromBmp(test::ReadBytes(kSuite / "g/pal4.bmp"));
  ASSERT_TRUE(original);
  const auto again = TBitmap::FromBmp(original->ToBmp());
  ASSERT_TRUE(again);
  EXPECT_TRUE(*again == *original);
  EXPECT_TRUE(TBitmap().ToBmp().empty());
}

}  // namespace
}  // namespace kuc::ui
