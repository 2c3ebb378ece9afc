/*
 * Turns the raw bytes of a skin file into credits text, colours and picture entries, and each
 * refusal into a SkinProblem with the message for it. The credits are built only after the
 * signature, the version and the length have passed, in that order. SkinReader reads the colours
 * at their fixed place, but entries carry no index: each one is found only by reading past the one
 * before it. A caller therefore seeks to the start of a section and then asks for its entries in
 * file order.
 */
#include "converter/skins/skin_file.h"

#include <array>

#include "kuc/maker.h"
#include "platform/base/byte_fields.h"
#include "platform/files/read_only_file.h"

namespace kuc::skins {
namespace {}  // namespace

SkinProblem MakeSkinProblem(SkinError kind, std::string_view detail) {
  const std::string site = maker::kWebSiteUrl;
  switch (kind) {
    case SkinError::NotASkin: return {kind, "The selected file is not a valid Kavrin Unit Convertor Skin file."};
    case SkinError::LaterSkin:
      return {kind,
              "The selected file is intended for a later release of Kavrin Unit Convertor Skin file.  Download the "
              "newest version at '" +
                  site + "'."};
    case SkinError::OlderSkin:
      return {kind,
              "The selected file is intended for an older release of Kavrin Unit Convertor Skin file.  Download the "
              "newest skins at '" +
                  site + "'."};
    case SkinError::OpenFailed: return {kind, std::string(detail)};
    case SkinError::Damaged:
      return {kind, "The skin file is damaged: " + std::string(detail) +
                        ".  Choose another skin in the Preferences dialog box."};
  }
  // Reached only by a value outside the enumerators, since every case above returns.
  return {kind, std::string(detail)};
}

Result<std::string, SkinProblem> ReadSkinCredits(const files::ByteSource& file) {
  std::array<std::byte, kFieldColorOffset> header{};
  const std::size_t got = file.ReadAt(0, header);
  // Eight bytes cover the signature and both version bytes, so a shorter file is refused before
  // any of them is compared.
  if (got < 8 || std::string_view(reinterpret_cast<const char*>(header.data()), 6) != kSkinMagic) {
    return Fail(MakeSkinProblem(SkinError::NotASkin));
  }
  // The version's high byte comes first, so versions compare as numbers: "1b" is 0x3162, "1c"
  // (0x3163) counts as later and "1a" (0x3161) as older.
  const unsigned version = (std::to_integer<unsigned>(header[6]) << 8) | std::to_integer<unsigned>(header[7]);
  if (version > kSkinVersion) return Fail(MakeSkinProblem(SkinError::LaterSkin));
  if (version < kSkinVersion) return Fail(MakeSkinProblem(SkinError::OlderSkin));
  // The e-mail field is the last one used and ends at 208 + 150 = 358; a file may end behind that
  // and still give its credits.
  if (got < kEMailOffset + kEMailWidth) return Fail(MakeSkinProblem(SkinError::Damaged, "it ends inside its credits"));
  return "Name : " + fields::LengthPrefixed(header, kNameOffset, kNameWidth) + "\n\r" +
         "Author : " + fields::LengthPrefixed(header, kAuthorOffset, kAuthorWidth) + "\n\r" +
         "E-Mail : " + fields::LengthPrefixed(header, kEMailOffset, kEMailWidth) + "\n\r";
}

Result<std::string, SkinProblem> ReadSkinCredits(const std::string& windowsPath) {
  Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(windowsPath);
  if (!file) return Fail(MakeSkinProblem(SkinError::OpenFailed, file.error()));
  return ReadSkinCredits(*file);
}

Result<SkinColours, SkinProblem> SkinReader::Colours() const {
  // 890 - 858 = 32 bytes: six colours of 4 bytes, then the two section offsets at 24 and 28, which
  // are 882 and 886 in the file. The offsets come back as stored, so checking their range is up to
  // the caller.
  std::array<std::byte, kInputSectionOffset - kFieldColorOffset> bytes{};
  if (file_.ReadAt(kFieldColorOffset, bytes) != bytes.size()) {
    return Fail(MakeSkinProblem(SkinError::Damaged, "it ends inside its colours"));
  }
  SkinColours colours;
  colours.field = fields::Uint32(bytes, 0);
  colours.fieldText = fields::Uint32(bytes, 4);
  colours.labelText = fields::Uint32(bytes, 8);
  colours.listText = fields::Uint32(bytes, 12);
  colours.groupShadow = fields::Uint32(bytes, 16);
  colours.groupHiLite = fields::Uint32(bytes, 20);
  colours.outputSection = fields::Int32(bytes, 24);
  colours.prefSection = fields::Int32(bytes, 28);
  return colours;
}

Result<SkinEntry, SkinProblem> SkinReader::NextEntry(std::string_view what, bool inPlace) {
  std::array<std::byte, kEntryHeaderSize> head{};
  if (file_.ReadAt(position_, head) != head.size()) {
    return Fail(MakeSkinProblem(SkinError::Damaged, "it ends before the picture of " + std::string(what)));
  }
  SkinEntry entry;
  entry.left = fields::Uint16(head, 0);
  entry.top = fields::Uint16(head, 2);
  entry.imageLength = fields::Int32(head, 4);
  // Moves before the length is judged, so a borrowing entry takes up exactly its 8 header bytes.
  // An entry at 890 with a 100-byte picture has its data at 898 and leaves the position at 998.
  position_ += kEntryHeaderSize;
  if (entry.imageLength <= 0) return entry;
  // Bounded by what is left of the file before anything is allocated.
  const std::uint64_t left = file_.Size() > position_ ? file_.Size() - position_ : 0;
  // The cast is sound because lengths of 0 or less have already returned.
  if (static_cast<std::uint64_t>(entry.imageLength) > left) {
    return Fail(MakeSkinProblem(SkinError::Damaged, "it ends inside the picture of " + std::string(what)));
  }
  const auto length = static_cast<std::size_t>(entry.imageLength);
  // position_ counts from the start of the file, so it can index the held bytes only when they
  // span the whole file; otherwise the picture is copied.
  if (const std::span<const std::byte> held = file_.HeldBytes(); inPlace && held.size() == file_.Size()) {
    entry.held = held.subspan(static_cast<std::size_t>(position_), length);
    position_ += length;
    return entry;
  }
  entry.image.resize(length);
  if (file_.ReadAt(position_, entry.image) != entry.image.size()) {
    return Fail(MakeSkinProblem(SkinError::Damaged, "it ends inside the picture of " + std::string(what)));
  }
  position_ += entry.image.size();
  return entry;
}

}  // namespace kuc::skins
