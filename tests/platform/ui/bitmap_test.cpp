// Bitmaps from BMP files: every valid variant, and damaged files as errors rather than crashes.
#include "ui/bitmap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace kuc::ui {
namespace {

namespace fs = std::filesystem;

std::vector<std::byte> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(text.size());
  std::memcpy(bytes.data(), text.data(), text.size());
  return bytes;
}

const fs::path kSuite = KUC_BMPSUITE;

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
    const auto first = TBitmap::FromBmp(FileBytes(kSuite / "g" / group[0]));
    ASSERT_TRUE(first) << group[0];
    EXPECT_EQ(first->Width(), 127);
    EXPECT_EQ(first->Height(), 64);
    for (const char* name : group) {
      const auto other = TBitmap::FromBmp(FileBytes(kSuite / "g" / name));
      ASSERT_TRUE(other) << name;
      EXPECT_TRUE(*other == *first) << name << " differs from " << group[0];
    }
  }
  int files = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSuite / "g")) {
    const auto bitmap = TBitmap::FromBmp(FileBytes(entry.path()));
    ASSERT_TRUE(bitmap) << entry.path();
    EXPECT_FALSE(bitmap->Empty()) << entry.path();
    ++files;
  }
  EXPECT_GE(files, 25);
}

TEST(TBitmap, SurvivesQuestionableFiles) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kSuite / "q")) {
    const auto bitmap = TBitmap::FromBmp(FileBytes(entry.path()));
    if (bitmap) {
      EXPECT_FALSE(bitmap->Empty()) << entry.path();
    }
  }
}

TEST(TBitmap, RefusesDamagedFiles) {
  const std::vector<std::byte> good = FileBytes(kSuite / "g/pal8rle.bmp");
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

TEST(TBitmap, WritesBackTheSamePicture) {
  const auto original = TBitmap::FromBmp(FileBytes(kSuite / "g/pal4.bmp"));
  ASSERT_TRUE(original);
  const auto again = TBitmap::FromBmp(original->ToBmp());
  ASSERT_TRUE(again);
  EXPECT_TRUE(*again == *original);
  EXPECT_TRUE(TBitmap().ToBmp().empty());
}

}  // namespace
}  // namespace kuc::ui
