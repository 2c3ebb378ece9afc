// A whole skin file in memory: the layout EncodeSkin writes, and DecodeSkin's strict reading back.
#include "converter/skins/skin_image.h"

#include <gtest/gtest.h>

#include "tests/converter/skins/skin_fixture.h"

namespace kuc::skins {
namespace {

using test::Encoded;
using test::Get32;
using test::Put32;
using test::SmallSkin;

// Checks the byte layout that EncodeSkin writes and what DecodeSkin accepts of it. Nearly all
// tests start from SmallSkin, either changing the image before it is encoded or patching single
// bytes of the encoded file. Offsets to patch are worked out from the section fields in the header
// and from the picture lengths, since entries follow one another without a table of their own.
// Encoding failures are plain messages, while decoding failures also carry a SkinError kind.
Result<SkinImageFile, SkinProblem> Decoded(const std::vector<std::byte>& bytes) {
  return DecodeSkin(files::MemorySource(bytes));
}

// A borrowing entry has an empty bmp and so adds only its entry header.
std::size_t SectionSize(const SkinImageFile& skin, SkinWindow window) {
  std::size_t size = 0;
  for (const SkinPicture& picture : skin.Section(window)) size += kEntryHeaderSize + picture.bmp.size();
  return size;
}

TEST(SkinImage, EncodesTheHeaderThenTheThreeSectionsInOrder) {
  const SkinImageFile skin = SmallSkin();
  const std::vector<std::byte> bytes = Encoded(skin);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 8), "KucSkn1b");
  EXPECT_EQ(std::to_integer<int>(bytes[kNameOffset]), 9);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + kNameOffset + 1), 9), "Test Skin");
  // Twenty bytes on is the sixth 32-bit colour, groupHiLiteColor in SmallSkin. Its top bit is set,
  // so this also shows that the full 32 bits are kept.
  EXPECT_EQ(Get32(bytes, kFieldColorOffset + 20), 0x80000005u);
  for (std::size_t at = 358; at < kFieldColorOffset; ++at) ASSERT_EQ(bytes[at], std::byte{0}) << at;  // reserved
  const std::size_t input = SectionSize(skin, SkinWindow::Input);
  const std::size_t output = SectionSize(skin, SkinWindow::Output);
  // The section fields count from the start of the file. The input window's section needs no such
  // field, as it begins at a fixed offset.
  EXPECT_EQ(Get32(bytes, kOutputSectionField), kInputSectionOffset + input);
  EXPECT_EQ(Get32(bytes, kPrefSectionField), kInputSectionOffset + input + output);
  EXPECT_EQ(bytes.size(), kInputSectionOffset + input + output + SectionSize(skin, SkinWindow::Preferences));
  // The output window's QButton borrows: its entry is a head with ImageLength 0.
  const std::size_t qButton =
      kInputSectionOffset + input + kEntryHeaderSize + skin.Section(SkinWindow::Output)[0].bmp.size();
  // The length follows the 16-bit left and top, four bytes into the entry.
  EXPECT_EQ(Get32(bytes, qButton + 4), 0u);
}

TEST(SkinImage, DecodesWhatItEncodes) {
  SkinImageFile skin = SmallSkin();
  // These texts are the extremes of their fields: a full name, an empty author and a full e-mail
  // address.
  skin.name = std::string(99, 'n');
  skin.author = "";
  skin.eMail = std::string(149, 'e');
  const auto decoded = Decoded(Encoded(skin));
  ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
  EXPECT_EQ(*decoded, skin);
  // Encoding the decoded skin again must give the same bytes, so nothing is lost or reordered on
  // the way.
  EXPECT_EQ(Encoded(*decoded), Encoded(skin));
}

TEST(SkinImage, RefusesToEncodeWhatTheLayoutCannotHold) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, because none of these lambdas captures anything.
    void (*change)(SkinImageFile&);
    const char* message;
  } cases[] = {
      {"long name", [](SkinImageFile& s) { s.name = std::string(100, 'n'); }, "the name is longer than 99 bytes"},
      {"long author", [](SkinImageFile& s) { s.author = std::string(100, 'a'); }, "the author is longer than 99 bytes"},
      {"long e-mail", [](SkinImageFile& s) { s.eMail = std::string(150, 'e'); },
       "the e-mail address is longer than 149 bytes"},
      {"missing entry", [](SkinImageFile& s) { s.Section(SkinWindow::Output).pop_back(); },
       "the output window's section has 6 entries, not 7"},
      {"extra entry", [](SkinImageFile& s) { s.Section(SkinWindow::Input).push_back({}); },
       "the input window's section has 7 entries, not 6"},
      {"input button borrowing", [](SkinImageFile& s) { s.Section(SkinWindow::Input)[1].bmp.clear(); },
       "the input window's QButton has no picture and cannot borrow one"},
      {"preferences GreyHead borrowing", [](SkinImageFile& s) { s.Section(SkinWindow::Preferences)[3].bmp.clear(); },
       "the preferences window's GreyHead has no picture and cannot borrow one"},
  };
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so the message can only come from its own change.
    SkinImageFile skin = SmallSkin();
    c.change(skin);
    const auto bytes = EncodeSkin(skin);
    ASSERT_FALSE(bytes.has_value()) << c.what;
    EXPECT_EQ(bytes.error(), c.message) << c.what;
  }
}

TEST(SkinImage, HeaderErrorsOfTheCreditsCheckComeFirst) {
  std::vector<std::byte> bytes = Encoded(SmallSkin());
  bytes[7] = std::byte{'c'};
  EXPECT_EQ(Decoded(bytes).error().kind, SkinError::LaterSkin);
  // The version is still the later one, so getting NotASkin shows that the magic is judged before
  // the version.
  bytes[0] = std::byte{'k'};
  EXPECT_EQ(Decoded(bytes).error().kind, SkinError::NotASkin);
}

TEST(SkinImage, DecodingRefusesDamageThatPaintingWouldStumbleOn) {
  const std::vector<std::byte> good = Encoded(SmallSkin());
  const std::size_t outputAt = Get32(good, kOutputSectionField);
  struct Case {
    const char* what;
    std::vector<std::byte> bytes;
    const char* message;
  };
  std::vector<Case> cases;
  cases.push_back({"ends inside the header", {good.begin(), good.begin() + 700}, "it ends inside its header"});
  // The Detect entry is the last one in the file, so dropping a single byte cuts its picture.
  cases.push_back({"ends inside the last picture",
                   {good.begin(), good.end() - 1},
                   "it ends inside the picture of the preferences window's Detect"});
  {
    std::vector<std::byte> bytes = good;
    // One more than the 99 bytes the field holds. Decoding refuses such a length, whereas the
    // credits check shortens the text to its field.
    bytes[kAuthorOffset] = std::byte{100};
    cases.push_back({"author's length byte", bytes, "its author is longer than its field"});
  }
  {
    std::vector<std::byte> bytes = good;
    // An offset equal to the file's size already points one past the last byte.
    Put32(bytes, kOutputSectionField, static_cast<std::uint32_t>(good.size()));
    cases.push_back({"output offset at the end", bytes, "its output window's section begins beyond its end"});
  }
  {
    std::vector<std::byte> bytes = good;
    // As a signed number this is -16, and the expected message places it before the end of the
    // header, not beyond the end of the file.
    Put32(bytes, kPrefSectionField, 0xFFFFFFF0u);
    cases.push_back(
        {"negative preferences offset", bytes, "its preferences window's section begins inside its header"});
  }
  {
    std::vector<std::byte> bytes = good;
    Put32(bytes, kPrefSectionField, 100);
    cases.push_back(
        {"preferences offset in the header", bytes, "its preferences window's section begins inside its header"});
  }
  {
    std::vector<std::byte> bytes = good;
    // A length of 0 means borrowing, which a background may not do.
    Put32(bytes, outputAt + 4, 0);  // the output window's Image1 claims to borrow
    cases.push_back({"background borrowing", bytes, "the output window's Image1 has no picture"});
  }
  for (const Case& c : cases) {
    const auto decoded = Decoded(c.bytes);
    ASSERT_FALSE(decoded.has_value()) << c.what;
    EXPECT_EQ(decoded.error().kind, SkinError::Damaged) << c.what;
    // Only a part of the message is compared, so the text around it may change.
    EXPECT_NE(decoded.error().message.find(c.message), std::string::npos) << c.what << ": " << decoded.error().message;
  }
}

TEST(SkinImage, ANegativeLengthWhereBorrowingIsAllowedDecodesAsBorrowing) {
  const SkinImageFile skin = SmallSkin();
  std::vector<std::byte> bytes = Encoded(skin);
  const std::size_t outputAt = Get32(bytes, kOutputSectionField);
  const std::size_t qButton = outputAt + kEntryHeaderSize + skin.Section(SkinWindow::Output)[0].bmp.size();
  // The same bits are -1 as a signed length. The bytes behind this head belong to the next entry,
  // so the decoder must read on from there as it does for a length of 0.
  Put32(bytes, qButton + 4, 0xFFFFFFFFu);
  const auto decoded = Decoded(bytes);
  ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
  EXPECT_TRUE(decoded->Section(SkinWindow::Output)[1].Borrows());
  // The decoded skin equals the original, so a negative length leaves no trace and would be
  // written back as 0.
  EXPECT_EQ(*decoded, skin);
}

}  // namespace
}  // namespace kuc::skins
