// The check that decides whether a file is a usable skin, and the credits text built from its header.
#include <gtest/gtest.h>

#include <filesystem>

#include "converter/skins/skin_file.h"
#include "kuc/maker.h"
#include "tests/converter/skins/skin_fixture.h"
#include "tests/platform/temporary_prefix.h"
#include "tests/support/file_contents.h"

namespace kuc::skins {
namespace {

using test::Bytes;

// Checks which headers ReadSkinCredits accepts, the error it gives for the others and the exact
// text it builds. Header lays out the eight leading bytes and three texts in a zeroed buffer, and
// CreditsOf hands such bytes over as a memory source. Most tests vary one part of that buffer: the
// version, a length byte, or the point where the file ends. The last one reads a real file through
// its Windows path instead.
Result<std::string, SkinProblem> CreditsOf(const std::vector<std::byte>& bytes) {
  return ReadSkinCredits(files::MemorySource(bytes));
}

// A whole header with the given first eight bytes and texts.
std::vector<std::byte> Header(std::string_view magicAndVersion, std::string_view name = "Blue",
                              std::string_view author = "Ann", std::string_view eMail = "ann@example.org") {
  // The buffer stops where the input window's section would begin, so the credits must be readable
  // without any section behind them.
  std::vector<std::byte> bytes(kInputSectionOffset);
  std::memcpy(bytes.data(), magicAndVersion.data(), magicAndVersion.size());
  // A text is stored as one length byte followed by its characters, with no terminator. Nothing
  // here checks the field's capacity, so callers must keep to 99 bytes for the name and author and
  // 149 for the e-mail address.
  const auto text = [&](std::size_t at, std::string_view value) {
    bytes[at] = static_cast<std::byte>(value.size());
    std::memcpy(bytes.data() + at + 1, value.data(), value.size());
  };
  text(kNameOffset, name);
  text(kAuthorOffset, author);
  text(kEMailOffset, eMail);
  return bytes;
}

TEST(SkinCredits, VersionAndMagicDecideWhetherTheFileIsAUsableSkin) {
  struct Case {
    std::string_view first8;
    // No value means that the header is accepted.
    std::optional<SkinError> error;
  } cases[] = {
      {"KucSkn1b", std::nullopt},         {"KucSkn1a", SkinError::OlderSkin},  // 0x3161
      {"KucSkn1c", SkinError::LaterSkin},                                      // 0x3163
      {"KucSkn0z", SkinError::OlderSkin},  // the first byte weighs more: 0x307A < 0x3162
      {"KucSkn2a", SkinError::LaterSkin},  // 0x3261 > 0x3162
      {"kucSkn1b", SkinError::NotASkin},   // one letter in another case
      {"KUcSkn1b", SkinError::NotASkin},  {"KucSkN1b", SkinError::NotASkin},  {"KucSkm1b", SkinError::NotASkin},
  };
  for (const Case& c : cases) {
    const auto credits = CreditsOf(Header(c.first8));
    if (!c.error) {
      EXPECT_TRUE(credits.has_value()) << c.first8;
    } else {
      // The assertion is fatal because error() may only be asked for when there is no value.
      ASSERT_FALSE(credits.has_value()) << c.first8;
      EXPECT_EQ(credits.error().kind, *c.error) << c.first8;
    }
  }
}

TEST(SkinCredits, VersionMessagesNameTheMakersWebSite) {
  const std::string site = maker::kWebSiteUrl;
  // The messages are compared whole, down to the two spaces between their sentences.
  EXPECT_EQ(CreditsOf(Header("KucSkn1c")).error().message,
            "The selected file is intended for a later release of Kavrin Unit Convertor Skin file.  Download the "
            "newest version at '" +
                site + "'.");
  EXPECT_EQ(CreditsOf(Header("KucSkn1a")).error().message,
            "The selected file is intended for an older release of Kavrin Unit Convertor Skin file.  Download the "
            "newest skins at '" +
                site + "'.");
  EXPECT_EQ(CreditsOf(Header("kucSkn1b")).error().message,
            "The selected file is not a valid Kavrin Unit Convertor Skin file.");
}

TEST(SkinCredits, FilesShorterThanEightBytesAreNotSkins) {
  // Even seven correct bytes count as no skin rather than a damaged one, since the version is
  // incomplete.
  for (const std::string_view start : {"", "K", "KucSkn", "KucSkn1"}) {
    const auto credits = CreditsOf(Bytes(start));
    ASSERT_FALSE(credits.has_value()) << start;
    EXPECT_EQ(credits.error().kind, SkinError::NotASkin) << start;
  }
}

TEST(SkinCredits, AGoodHeaderThatEndsBeforeItsCreditsIsDamaged) {
  std::vector<std::byte> bytes = Header("KucSkn1b");
  // What remains of the e-mail field is its length byte, 15, and nine of the fifteen characters,
  // so the file ends inside the text.
  bytes.resize(kEMailOffset + 10);
  const auto credits = CreditsOf(bytes);
  ASSERT_FALSE(credits.has_value());
  EXPECT_EQ(credits.error().kind, SkinError::Damaged);
}

TEST(SkinCredits, EachLineEndsInALineFeedThenACarriageReturn) {
  // This is the reverse of the usual Windows line end, so swapping the two characters would fail
  // here.
  EXPECT_EQ(*CreditsOf(Header("KucSkn1b", "Blue", "Ann", "ann@example.org")),
            "Name : Blue\n\rAuthor : Ann\n\rE-Mail : ann@example.org\n\r");
}

TEST(SkinCredits, ANameOf99CharactersIsWholeAndAnEmptyNameLeavesItsLine) {
  const std::string longest(99, 'x');
  EXPECT_EQ(*CreditsOf(Header("KucSkn1b", longest)),
            "Name : " + longest + "\n\rAuthor : Ann\n\rE-Mail : ann@example.org\n\r");
  // Nine characters are the seven of the label and the two of the line end, with nothing between
  // them.
  EXPECT_EQ(CreditsOf(Header("KucSkn1b", "")).value().substr(0, 9), "Name : \n\r");
  const std::string longestMail(149, 'm');
  EXPECT_EQ(CreditsOf(Header("KucSkn1b", "a", "b", longestMail)).value(),
            "Name : a\n\rAuthor : b\n\rE-Mail : " + longestMail + "\n\r");
}

TEST(SkinCredits, ALengthByteBeyondItsFieldNeverReadsIntoTheNextField) {
  std::vector<std::byte> bytes = Header("KucSkn1b", std::string(99, 'n'), "Ann");
  // The field holds 99 characters, but its length byte now claims 255, which would reach into the
  // author's field.
  bytes[kNameOffset] = std::byte{255};
  const std::string credits = *CreditsOf(bytes);
  // The line end directly after the 99th n shows that the length was limited to the field.
  EXPECT_EQ(credits.substr(0, 7 + 99 + 2), "Name : " + std::string(99, 'n') + "\n\r");
}

TEST(SkinCredits, AFileIsOpenedByItsWindowsPath) {
  kuc::test::TemporaryPrefix prefix;
  // The folder drive_c of the prefix stands for drive C:, so the file written below is the one
  // opened as C:\Skins\blue.kcs.
  std::filesystem::create_directories(prefix.Path() + "/drive_c/Skins");
  const std::vector<std::byte> bytes = Header("KucSkn1b");
  kuc::test::WriteBytes(prefix.Path() + "/drive_c/Skins/blue.kcs", bytes);

  const auto credits = ReadSkinCredits(std::string("C:\\Skins\\blue.kcs"));
  ASSERT_TRUE(credits.has_value()) << credits.error().message;
  EXPECT_EQ(credits->substr(0, 13), "Name : Blue\n\r");

  const auto missing = ReadSkinCredits(std::string("C:\\Skins\\missing.kcs"));
  ASSERT_FALSE(missing.has_value());
  EXPECT_EQ(missing.error().kind, SkinError::OpenFailed);
  // The user must be able to see which file could not be opened.
  EXPECT_NE(missing.error().message.find("missing.kcs"), std::string::npos) << missing.error().message;
}

}  // namespace
}  // namespace kuc::skins
