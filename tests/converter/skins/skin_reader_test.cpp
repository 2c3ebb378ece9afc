// Reading a skin's colours and image entries as the windows paint from them: never beyond the file's
// end, whatever its lengths and offsets say, and with the sections wherever the header puts them.
#include <gtest/gtest.h>

#include <filesystem>

#include "converter/skins/skin_file.h"
#include "platform/files/read_only_file.h"
#include "tests/converter/skins/skin_fixture.h"
#include "tests/support/file_contents.h"

namespace kuc::skins {
namespace {

using test::Encoded;
using test::Get32;
using test::Put32;
using test::SmallSkin;
namespace fs = std::filesystem;

// Reads the section of a window at the offset the reader finds in the header (890 for the input).
std::vector<SkinEntry> ReadSection(const std::vector<std::byte>& bytes, SkinWindow window, bool inPlace = false) {
  // The entries read with inPlace set point into the caller's bytes and not into file or reader,
  // which both end with this call. The caller must therefore keep bytes alive and unchanged for as
  // long as it looks at the entries.
  const files::MemorySource file(bytes);
  SkinReader reader(file);
  const auto colours = reader.Colours();
  EXPECT_TRUE(colours.has_value());
  // Only two windows need a Seek, because the reader already stands at the input section once the
  // colours are read. The header's offsets are signed, hence the casts.
  if (window == SkinWindow::Output) reader.Seek(static_cast<std::uint64_t>(colours->outputSection));
  if (window == SkinWindow::Preferences) reader.Seek(static_cast<std::uint64_t>(colours->prefSection));
  std::vector<SkinEntry> entries;
  // Entries carry no index of their own, so they must be asked for in slot order: each call starts
  // where the one before stopped. The control's name serves to tell failures apart.
  for (const SkinSlot& slot : SlotsOf(window)) {
    auto entry = reader.NextEntry(slot.control, inPlace);
    EXPECT_TRUE(entry.has_value()) << slot.control;
    // An entry that fails leaves no dependable place for the next one. The list then comes back
    // short, which the callers notice when they compare its size with the skin's.
    if (!entry) break;
    entries.push_back(std::move(*entry));
  }
  return entries;
}

TEST(SkinReader, ReadsTheColoursAndTheSectionOffsetsOfTheHeader) {
  const std::vector<std::byte> bytes = Encoded(SmallSkin());
  const files::MemorySource file(bytes);
  const auto colours = SkinReader(file).Colours();
  ASSERT_TRUE(colours.has_value());
  EXPECT_EQ(colours->field, 0x00FFFFFFu);
  EXPECT_EQ(colours->fieldText, 0x00332211u);
  EXPECT_EQ(colours->labelText, 0x00445566u);
  EXPECT_EQ(colours->listText, 0x00778899u);
  EXPECT_EQ(colours->groupShadow, 0x00AA0000u);
  EXPECT_EQ(colours->groupHiLite, 0x80000005u);  // handed on unchanged, system colours too
  // The expected offsets are taken from the encoded bytes because they depend on how long the
  // pictures before each section are.
  EXPECT_EQ(colours->outputSection, static_cast<std::int32_t>(Get32(bytes, kOutputSectionField)));
  EXPECT_EQ(colours->prefSection, static_cast<std::int32_t>(Get32(bytes, kPrefSectionField)));
}

TEST(SkinReader, ReadsEveryEntryAndMovesBehindIt) {
  const SkinImageFile skin = SmallSkin();
  const std::vector<std::byte> bytes = Encoded(skin);
  for (const SkinWindow window : kSkinWindows) {
    const std::vector<SkinEntry> entries = ReadSection(bytes, window);
    // A fatal check, since the loop below indexes both lists by the same i.
    ASSERT_EQ(entries.size(), skin.Section(window).size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const SkinPicture& expected = skin.Section(window)[i];
      EXPECT_EQ(entries[i].left, expected.left);
      EXPECT_EQ(entries[i].top, expected.top);
      // This also proves the step to the next entry: if the reader stopped a byte too early or
      // late, the following entry's position, length and picture would come out wrong.
      EXPECT_EQ(entries[i].image, expected.bmp);
      EXPECT_EQ(entries[i].imageLength, static_cast<std::int32_t>(expected.bmp.size()));
    }
  }
}

// Read in place from bytes in memory, an entry's picture is a view of those bytes, not a copy; from an
// open file it is still read into the entry.
TEST(SkinReader, ReadsThePicturesOfBytesInMemoryInPlace) {
  const SkinImageFile skin = SmallSkin();
  const std::vector<std::byte> bytes = Encoded(skin);
  for (const SkinWindow window : kSkinWindows) {
    const std::vector<SkinEntry> entries = ReadSection(bytes, window, /*inPlace=*/true);
    ASSERT_EQ(entries.size(), skin.Section(window).size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::vector<std::byte>& expected = skin.Section(window)[i].bmp;
      // In place, the owned buffer stays empty and Bmp() still gives the picture, so code that
      // goes through Bmp() works with either way of reading.
      EXPECT_TRUE(entries[i].image.empty());
      EXPECT_EQ(std::vector<std::byte>(entries[i].Bmp().begin(), entries[i].Bmp().end()), expected);
      // A picture without bytes has no address worth comparing.
      if (expected.empty()) continue;
      EXPECT_GE(entries[i].held.data(), bytes.data());
      // The end may equal the end of bytes, as it does for a picture that closes the file.
      EXPECT_LE(entries[i].held.data() + entries[i].held.size(), bytes.data() + bytes.size());
    }
  }
  const fs::path path = fs::path(::testing::TempDir()) / "in-place.kcs";
  kuc::test::WriteBytes(path, bytes);
  auto file = files::ReadOnlyFile::OpenLinuxPath(path.string());
  ASSERT_TRUE(file);
  SkinReader reader(*file);
  // Colours() is not called on this reader, so the test states the place of the first entry
  // itself.
  reader.Seek(kInputSectionOffset);
  // Asking for in-place reading is no error where the source cannot offer it: the picture arrives
  // in image and held stays empty.
  const auto entry = reader.NextEntry("the input window's Image1", /*inPlace=*/true);
  ASSERT_TRUE(entry);
  EXPECT_TRUE(entry->held.empty());
  EXPECT_EQ(entry->image, skin.Section(SkinWindow::Input)[0].bmp);
  fs::remove(path);
}

TEST(SkinReader, AFileThatEndsInsideTheColoursIsDamaged) {
  std::vector<std::byte> bytes = Encoded(SmallSkin());
  // With the input section at 890 this leaves 889 bytes, one too few for the header.
  bytes.resize(kInputSectionOffset - 1);
  const files::MemorySource file(bytes);
  const auto colours = SkinReader(file).Colours();
  ASSERT_FALSE(colours.has_value());
  EXPECT_EQ(colours.error().kind, SkinError::Damaged);
}

// One entry at 890 and what follows it; the reader's answer for the first entry.
Result<SkinEntry, SkinProblem> FirstEntry(const std::vector<std::byte>& bytes, std::uint64_t* positionAfter = nullptr) {
  const files::MemorySource file(bytes);
  // Neither Colours() nor Seek() is called: a new reader already stands at the input section. The
  // bytes before it can thus be mere filler in these tests.
  SkinReader reader(file);
  auto entry = reader.NextEntry("the input window's Image1");
  // Taken after the read, so that it shows how far the entry moved the reader.
  if (positionAfter) *positionAfter = reader.Position();
  return entry;
}

std::vector<std::byte> WithFirstEntry(std::int32_t imageLength, std::size_t bytesFollowing) {
  // The length written into the entry and the number of bytes that really follow are set apart
  // from each other, so a test can make the entry claim more than the file has.
  std::vector<std::byte> bytes(kInputSectionOffset + kEntryHeaderSize + bytesFollowing, std::byte{0x42});
  // The low byte comes first: 7 + 1 * 256 = 263.
  bytes[kInputSectionOffset] = std::byte{7};
  bytes[kInputSectionOffset + 1] = std::byte{1};  // Left 263
  bytes[kInputSectionOffset + 2] = std::byte{9};
  bytes[kInputSectionOffset + 3] = std::byte{0};  // Top 9
  Put32(bytes, kInputSectionOffset + 4, static_cast<std::uint32_t>(imageLength));
  return bytes;
}

TEST(SkinReader, EntriesThatTheFileHoldsOnlyInPartAreDamaged) {
  // The cases stop at different depths: no byte of the entry, five bytes (both coordinates and one
  // byte of the length), 99 of 100 picture bytes, and a claim of 2147483647 bytes with 16 present.
  struct Case {
    const char* what;
    std::vector<std::byte> bytes;
    const char* message;
  } cases[] = {
      {"no entry at all", std::vector<std::byte>(kInputSectionOffset), "it ends before the picture of"},
      {"half an entry head", std::vector<std::byte>(kInputSectionOffset + 5), "it ends before the picture of"},
      {"a picture cut short", WithFirstEntry(100, 99), "it ends inside the picture of"},
      {"a length beyond any file", WithFirstEntry(0x7FFFFFFF, 16), "it ends inside the picture of"},
  };
  for (const Case& c : cases) {
    const auto entry = FirstEntry(c.bytes);
    ASSERT_FALSE(entry.has_value()) << c.what;
    EXPECT_EQ(entry.error().kind, SkinError::Damaged) << c.what;
    EXPECT_NE(entry.error().message.find(c.message), std::string::npos) << c.what << ": " << entry.error().message;
    EXPECT_NE(entry.error().message.find("the input window's Image1"), std::string::npos) << c.what;
  }
}

TEST(SkinReader, ALengthOfZeroOrLessBorrowsAndConsumesOnlyTheEntryHead) {
  // Read as unsigned, -1 would be 4294967295 and the entry would count as damaged. The smallest
  // value is there because its sign cannot be turned round within 32 bits.
  for (const std::int32_t length : {0, -1, std::numeric_limits<std::int32_t>::min()}) {
    std::uint64_t after = 0;
    const auto entry = FirstEntry(WithFirstEntry(length, 20), &after);
    ASSERT_TRUE(entry.has_value()) << length;
    EXPECT_EQ(entry->left, 263);
    EXPECT_EQ(entry->top, 9);
    // The length is handed on as it stood, not evened out to 0.
    EXPECT_EQ(entry->imageLength, length);
    EXPECT_TRUE(entry->image.empty());
    // The 20 bytes that follow stay unread, so the next entry would begin directly behind this
    // head.
    EXPECT_EQ(after, kInputSectionOffset + kEntryHeaderSize);
  }
  std::uint64_t after = 0;
  const auto exact = FirstEntry(WithFirstEntry(20, 20), &after);  // a picture that ends the file
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(exact->image.size(), 20u);
  EXPECT_EQ(after, kInputSectionOffset + kEntryHeaderSize + 20);
}

TEST(SkinReader, AnOffsetPastTheEndGivesDamageNotARead) {
  std::vector<std::byte> bytes = Encoded(SmallSkin());
  // Only the offset is changed; the header stays whole, so Colours() still succeeds and hands the
  // bad offset on.
  Put32(bytes, kOutputSectionField, static_cast<std::uint32_t>(bytes.size() + 1000));
  const files::MemorySource file(bytes);
  SkinReader reader(file);
  // Seeking past the end is accepted without complaint, and the error appears with the next read.
  reader.Seek(static_cast<std::uint64_t>(reader.Colours()->outputSection));
  const auto entry = reader.NextEntry("the output window's Image1");
  ASSERT_FALSE(entry.has_value());
  EXPECT_EQ(entry.error().kind, SkinError::Damaged);
}

// The same skin with the preferences section written before the output section, and a gap between them.
std::vector<std::byte> PreferencesFirst(const SkinImageFile& skin) {
  const std::vector<std::byte> canonical = Encoded(skin);
  const std::size_t outputAt = Get32(canonical, kOutputSectionField);
  const std::size_t prefAt = Get32(canonical, kPrefSectionField);
  std::vector<std::byte> bytes(canonical.begin(), canonical.begin() + kInputSectionOffset);
  // Header and input section keep their places, being everything before outputAt.
  bytes.insert(bytes.end(), canonical.begin() + kInputSectionOffset,
               canonical.begin() + static_cast<std::ptrdiff_t>(outputAt));
  // Each new offset is noted just before its section is appended. With outputAt 1000, prefAt 1600
  // and 1900 bytes in all, the preferences land at 1000 and the output section at 1000 + 300 + 5 =
  // 1305.
  const std::size_t newPrefAt = bytes.size();
  bytes.insert(bytes.end(), canonical.begin() + static_cast<std::ptrdiff_t>(prefAt), canonical.end());
  // The filler belongs to no section, so a reader that ran on from the preferences instead of
  // following the header would take it for an entry.
  bytes.insert(bytes.end(), 5, std::byte{0xEE});
  const std::size_t newOutputAt = bytes.size();
  bytes.insert(bytes.end(), canonical.begin() + static_cast<std::ptrdiff_t>(outputAt),
               canonical.begin() + static_cast<std::ptrdiff_t>(prefAt));
  // The copied header still holds the old offsets until these two writes.
  Put32(bytes, kOutputSectionField, static_cast<std::uint32_t>(newOutputAt));
  Put32(bytes, kPrefSectionField, static_cast<std::uint32_t>(newPrefAt));
  return bytes;
}

TEST(SkinReader, SectionsMayStandInAnyOrder) {
  const SkinImageFile skin = SmallSkin();
  const std::vector<std::byte> bytes = PreferencesFirst(skin);
  // Makes sure the sections really are swapped, as the test would otherwise prove nothing.
  ASSERT_LT(Get32(bytes, kPrefSectionField), Get32(bytes, kOutputSectionField));
  for (const SkinWindow window : kSkinWindows) {
    const std::vector<SkinEntry> entries = ReadSection(bytes, window);
    ASSERT_EQ(entries.size(), skin.Section(window).size());
    for (std::size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].image, skin.Section(window)[i].bmp);
  }
  const auto decoded = DecodeSkin(files::MemorySource(bytes));
  ASSERT_TRUE(decoded.has_value()) << decoded.error().message;
  // Equality covers the skin's contents, so neither the section order nor the gap shows in the
  // decoded skin.
  EXPECT_EQ(*decoded, skin);
  EXPECT_NE(Encoded(*decoded), bytes);  // written again, the sections go back into their usual order
}

}  // namespace
}  // namespace kuc::skins
