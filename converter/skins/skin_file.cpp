#include "skins/skin_file.h"

#include <array>

#include "files/read_only_file.h"
#include "kuc/maker.h"

namespace kuc::skins {
namespace {

std::uint32_t Read32(std::span<const std::byte> bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= std::to_integer<std::uint32_t>(bytes[at + i]) << (8 * i);
  return value;
}

std::string LengthPrefixed(std::span<const std::byte> bytes, std::size_t at, std::size_t width) {
  const std::size_t length = std::min<std::size_t>(std::to_integer<std::size_t>(bytes[at]), width - 1);
  return std::string(reinterpret_cast<const char*>(bytes.data() + at + 1), length);
}

}  // namespace

SkinProblem MakeSkinProblem(SkinError kind, std::string_view detail) {
  const std::string site = maker::kWebSiteUrl;
  switch (kind) {
    case SkinError::NotASkin: return {kind, "The selected file is not a valid Kavrin Unit Convertor Skin file."};
    case SkinError::LaterSkin:
      return {kind,
              "The selected file is intended for a later release of Kavrin Unit Convertor Skin file.  Download the "
              "newest version at '" + site + "'."};
    case SkinError::OlderSkin:
      return {kind,
              "The selected file is intended for an older release of Kavrin Unit Convertor Skin file.  Download the "
              "newest skins at '" + site + "'."};
    case SkinError::OpenFailed: return {kind, std::string(detail)};
    case SkinError::Damaged:
      return {kind, "The skin file is damaged: " + std::string(detail) +
                        ".  Choose another skin in the Preferences dialog box."};
  }
  return {kind, std::string(detail)};
}

Result<std::string, SkinProblem> ReadSkinCredits(const files::ByteSource& file) {
  std::array<std::byte, kFieldColorOffset> header{};
  const std::size_t got = file.ReadAt(0, header);
  if (got < 8 || std::string_view(reinterpret_cast<const char*>(header.data()), 6) != kSkinMagic) {
    return Fail(MakeSkinProblem(SkinError::NotASkin));
  }
  const unsigned version = (std::to_integer<unsigned>(header[6]) << 8) | std::to_integer<unsigned>(header[7]);
  if (version > kSkinVersion) return Fail(MakeSkinProblem(SkinError::LaterSkin));
  if (version < kSkinVersion) return Fail(MakeSkinProblem(SkinError::OlderSkin));
  if (got < kEMailOffset + kEMailWidth) return Fail(MakeSkinProblem(SkinError::Damaged, "it ends inside its credits"));
  return "Name : " + LengthPrefixed(header, kNameOffset, kNameWidth) + "\n\r" +
         "Author : " + LengthPrefixed(header, kAuthorOffset, kAuthorWidth) + "\n\r" +
         "E-Mail : " + LengthPrefixed(header, kEMailOffset, kEMailWidth) + "\n\r";
}

Result<std::string, SkinProblem> ReadSkinCredits(const std::string& windowsPath) {
  Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(windowsPath);
  if (!file) return Fail(MakeSkinProblem(SkinError::OpenFailed, file.error()));
  return ReadSkinCredits(*file);
}

Result<SkinColours, SkinProblem> SkinReader::Colours() const {
  std::array<std::byte, kInputSectionOffset - kFieldColorOffset> bytes{};
  if (file_.ReadAt(kFieldColorOffset, bytes) != bytes.size()) {
    return Fail(MakeSkinProblem(SkinError::Damaged, "it ends inside its colours"));
  }
  SkinColours colours;
  colours.field = Read32(bytes, 0);
  colours.fieldText = Read32(bytes, 4);
  colours.labelText = Read32(bytes, 8);
  colours.listText = Read32(bytes, 12);
  colours.groupShadow = Read32(bytes, 16);
  colours.groupHiLite = Read32(bytes, 20);
  colours.outputSection = static_cast<std::int32_t>(Read32(bytes, 24));
  colours.prefSection = static_cast<std::int32_t>(Read32(bytes, 28));
  return colours;
}

Result<SkinEntry, SkinProblem> SkinReader::NextEntry(std::string_view what) {
  std::array<std::byte, kEntryHeaderSize> head{};
  if (file_.ReadAt(position_, head) != head.size()) {
    return Fail(MakeSkinProblem(SkinError::Damaged, "it ends before the picture of " + std::string(what)));
  }
  SkinEntry entry;
  entry.left = static_cast<std::uint16_t>(std::to_integer<unsigned>(head[0]) | (std::to_integer<unsigned>(head[1]) << 8));
  entry.top = static_cast<std::uint16_t>(std::to_integer<unsigned>(head[2]) | (std::to_integer<unsigned>(head[3]) << 8));
  entry.imageLength = static_cast<std::int32_t>(Read32(head, 4));
  position_ += kEntryHeaderSize;
  if (entry.imageLength <= 0) return entry;
  // Bounded by what is left of the file before anything is allocated.
  const std::uint64_t left = file_.Size() > position_ ? file_.Size() - position_ : 0;
  if (static_cast<std::uint64_t>(entry.imageLength) > left) {
    return Fail(MakeSkinProblem(SkinError::Damaged, "it ends inside the picture of " + std::string(what)));
  }
  entry.image.resize(static_cast<std::size_t>(entry.imageLength));
  if (file_.ReadAt(position_, entry.image) != entry.image.size()) {
    return Fail(MakeSkinProblem(SkinError::Damaged, "it ends inside the picture of " + std::string(what)));
  }
  position_ += entry.image.size();
  return entry;
}

}  // namespace kuc::skins
