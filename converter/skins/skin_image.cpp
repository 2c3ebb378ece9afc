/*
 * Converts a whole skin between its form in memory and its bytes in a file. Encoding checks every
 * section and fixes every offset first, then allocates the buffer once and fills it. Decoding lets
 * ReadSkinCredits judge the signature and version, then reads the texts, the colours and each
 * section through a SkinReader. The file stores no entry counts, so both directions rely on
 * SlotsOf for the number and order of a window's entries; changing a slot table changes the file
 * layout.
 */
#include "converter/skins/skin_image.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/base/byte_fields.h"

namespace kuc::skins {
namespace {

constexpr std::size_t kColourCount = 6;

// The order here is the order in the file, 4 bytes each from kFieldColorOffset; DecodeSkin reads
// the colours back in the same order.
std::array<std::uint32_t, kColourCount> ColoursOf(const SkinImageFile& image) {
  return {image.fieldColor,    image.fieldTextColor,   image.labelTextColor,
          image.listTextColor, image.groupShadowColor, image.groupHiLiteColor};
}

// Gives nothing when the section fits its slots, otherwise the message for the first mismatch. The
// counts are compared first because the loop indexes both lists with the same i.
std::optional<std::string> CheckSection(const SkinImageFile& image, SkinWindow window) {
  const std::span<const SkinSlot> slots = SlotsOf(window);
  const std::vector<SkinPicture>& pictures = image.Section(window);
  if (pictures.size() != slots.size()) {
    return "the " + std::string(WindowKey(window)) + " window's section has " + std::to_string(pictures.size()) +
           " entries, not " + std::to_string(slots.size());
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // The rule works one way only: a slot that may borrow can still hold a picture of its own.
    if (pictures[i].Borrows() && !slots[i].borrows) {
      return EntryName(window, slots[i].control) + " has no picture and cannot borrow one";
    }
    // The length field is read back as a signed 32-bit number, so a larger size would turn
    // negative and the entry would pass for one that borrows.
    if (pictures[i].bmp.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
      return "the picture of " + EntryName(window, slots[i].control) + " is too large";
    }
  }
  return std::nullopt;
}

// A borrowing entry still counts its 8 header bytes. Six pictures of 100 bytes give 6 * 108 = 648,
// which puts the section behind an input section at 890 + 648 = 1538.
std::size_t SectionSize(const std::vector<SkinPicture>& pictures) {
  std::size_t size = 0;
  for (const SkinPicture& picture : pictures) size += kEntryHeaderSize + picture.bmp.size();
  return size;
}

// Writes into a buffer that already has its final size. The step from entry to entry must stay the
// same as in SectionSize, or sections would overlap or leave gaps.
void PutSection(std::vector<std::byte>& bytes, std::size_t at, const std::vector<SkinPicture>& pictures) {
  for (const SkinPicture& picture : pictures) {
    fields::PutLittleEndian<std::uint16_t>(bytes, at, picture.left);
    fields::PutLittleEndian<std::uint16_t>(bytes, at + 2, picture.top);
    fields::PutLittleEndian<std::uint32_t>(bytes, at + 4, static_cast<std::uint32_t>(picture.bmp.size()));
    // An empty vector may have a null data pointer, which memcpy must not be given; the zero
    // length written above is what marks the entry as borrowing.
    if (!picture.bmp.empty()) std::memcpy(bytes.data() + at + kEntryHeaderSize, picture.bmp.data(), picture.bmp.size());
    at += kEntryHeaderSize + picture.bmp.size();
  }
}

SkinProblem Damaged(std::string detail) { return MakeSkinProblem(SkinError::Damaged, detail); }

// A length-prefixed text of the header, strictly: a length byte beyond the field is damage.
Result<std::string, SkinProblem> TextOf(std::span<const std::byte> header, std::size_t at, std::size_t width,
                                        std::string_view what) {
  const std::size_t length = std::to_integer<std::size_t>(header[at]);
  // The width includes the length byte itself, so a field of 100 holds at most 99 characters.
  if (length > width - 1) return Fail(Damaged("its " + std::string(what) + " is longer than its field"));
  return std::string(reinterpret_cast<const char*>(header.data() + at + 1), length);
}

Result<std::vector<SkinPicture>, SkinProblem> ReadSection(const files::ByteSource& file, SkinWindow window,
                                                          std::int64_t offset) {
  const std::string key(WindowKey(window));
  // Also catches negative offsets, which makes the unsigned casts below sound.
  if (offset < static_cast<std::int64_t>(kInputSectionOffset)) {
    return Fail(Damaged("its " + key + " window's section begins inside its header"));
  }
  // An offset equal to the size is refused too, as no byte of an entry would be left there.
  if (static_cast<std::uint64_t>(offset) >= file.Size()) {
    return Fail(Damaged("its " + key + " window's section begins beyond its end"));
  }
  SkinReader reader(file);
  reader.Seek(static_cast<std::uint64_t>(offset));
  std::vector<SkinPicture> pictures;
  for (const SkinSlot& slot : SlotsOf(window)) {
    const std::string what = EntryName(window, slot.control);
    // Read without inPlace, so the entry owns its bytes in image and they can be moved out below;
    // a view would leave image empty.
    Result<SkinEntry, SkinProblem> entry = reader.NextEntry(what);
    if (!entry) return Fail(entry.error());
    // A negative length is accepted where the slot may borrow. It becomes an empty picture, so
    // encoding it again writes 0.
    if (entry->imageLength <= 0 && !slot.borrows) return Fail(Damaged(what + " has no picture"));
    pictures.push_back({entry->left, entry->top, std::move(entry->image)});
  }
  return pictures;
}

}  // namespace

std::string_view WindowKey(SkinWindow window) {
  switch (window) {
    case SkinWindow::Input: return "input";
    case SkinWindow::Output: return "output";
    case SkinWindow::Preferences: return "preferences";
  }
  return "";
}

std::string EntryName(SkinWindow window, std::string_view control) {
  return "the " + std::string(WindowKey(window)) + " window's " + std::string(control);
}

Result<std::vector<std::byte>, std::string> EncodeSkin(const SkinImageFile& image) {
  if (image.name.size() > kNameWidth - 1) return Fail(std::string("the name is longer than 99 bytes"));
  if (image.author.size() > kAuthorWidth - 1) return Fail(std::string("the author is longer than 99 bytes"));
  if (image.eMail.size() > kEMailWidth - 1) return Fail(std::string("the e-mail address is longer than 149 bytes"));
  std::array<std::size_t, 3> offsets{};
  std::size_t size = kInputSectionOffset;
  for (const SkinWindow window : kSkinWindows) {
    if (std::optional<std::string> error = CheckSection(image, window)) return Fail(std::move(*error));
    // The offset is the size so far, taken before this section is added. The offsets are indexed
    // by the window's enum value, not by its turn in the loop.
    offsets[static_cast<std::size_t>(window)] = size;
    size += SectionSize(image.Section(window));
  }
  // The preferences section is laid out last, so its offset is the largest and this one check
  // covers the output section's as well.
  const std::size_t lastOffset = offsets[static_cast<std::size_t>(SkinWindow::Preferences)];
  if (lastOffset > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return Fail(std::string("the pictures are too large for the section offsets"));
  }

  // The vector starts zeroed, so reserved bytes stay zero without being written.
  std::vector<std::byte> bytes(size);
  std::memcpy(bytes.data(), kSkinMagic.data(), kSkinMagic.size());
  // The version goes high byte first, unlike the little-endian numbers below: 0x31 then 0x62, read
  // as "1b".
  bytes[6] = static_cast<std::byte>(kSkinVersion >> 8);
  bytes[7] = static_cast<std::byte>(kSkinVersion & 0xFF);
  fields::PutLengthPrefixed(bytes, kNameOffset, kNameWidth, image.name);
  fields::PutLengthPrefixed(bytes, kAuthorOffset, kAuthorWidth, image.author);
  fields::PutLengthPrefixed(bytes, kEMailOffset, kEMailWidth, image.eMail);
  const std::array<std::uint32_t, kColourCount> colours = ColoursOf(image);
  for (std::size_t i = 0; i < colours.size(); ++i)
    fields::PutLittleEndian<std::uint32_t>(bytes, kFieldColorOffset + 4 * i, colours[i]);
  // Only the output and preferences offsets have a field; the input section always starts at
  // kInputSectionOffset.
  fields::PutLittleEndian<std::uint32_t>(
      bytes, kOutputSectionField, static_cast<std::uint32_t>(offsets[static_cast<std::size_t>(SkinWindow::Output)]));
  fields::PutLittleEndian<std::uint32_t>(bytes, kPrefSectionField, static_cast<std::uint32_t>(lastOffset));
  for (const SkinWindow window : kSkinWindows) {
    PutSection(bytes, offsets[static_cast<std::size_t>(window)], image.Section(window));
  }
  return bytes;
}

Result<SkinImageFile, SkinProblem> DecodeSkin(const files::ByteSource& file) {
  // Only the verdict is used and the credits text is dropped. A file of 400 bytes can pass here,
  // since the credits end at 358, and is then refused as Damaged by the full header read below.
  if (Result<std::string, SkinProblem> credits = ReadSkinCredits(file); !credits) return Fail(credits.error());
  std::array<std::byte, kInputSectionOffset> header{};
  if (file.ReadAt(0, header) != header.size()) return Fail(Damaged("it ends inside its header"));

  SkinImageFile image;
  Result<std::string, SkinProblem> name = TextOf(header, kNameOffset, kNameWidth, "name");
  if (!name) return Fail(name.error());
  Result<std::string, SkinProblem> author = TextOf(header, kAuthorOffset, kAuthorWidth, "author");
  if (!author) return Fail(author.error());
  Result<std::string, SkinProblem> eMail = TextOf(header, kEMailOffset, kEMailWidth, "e-mail address");
  if (!eMail) return Fail(eMail.error());
  image.name = std::move(*name);
  image.author = std::move(*author);
  image.eMail = std::move(*eMail);
  image.fieldColor = fields::Uint32(header, kFieldColorOffset);
  image.fieldTextColor = fields::Uint32(header, kFieldColorOffset + 4);
  image.labelTextColor = fields::Uint32(header, kFieldColorOffset + 8);
  image.listTextColor = fields::Uint32(header, kFieldColorOffset + 12);
  image.groupShadowColor = fields::Uint32(header, kFieldColorOffset + 16);
  image.groupHiLiteColor = fields::Uint32(header, kFieldColorOffset + 20);

  // The stored offsets pass through int32 before widening, so 0xFFFFFFFF becomes -1 and
  // ReadSection reports it as inside the header, not as a position near 4 GB.
  const std::array<std::int64_t, 3> offsets = {
      static_cast<std::int64_t>(kInputSectionOffset),
      static_cast<std::int32_t>(fields::Uint32(header, kOutputSectionField)),
      static_cast<std::int32_t>(fields::Uint32(header, kPrefSectionField)),
  };
  for (const SkinWindow window : kSkinWindows) {
    const std::size_t index = static_cast<std::size_t>(window);
    // Each section gets its own reader placed at its own offset, so none depends on where another
    // ended; the first damaged one ends the decoding.
    Result<std::vector<SkinPicture>, SkinProblem> section = ReadSection(file, window, offsets[index]);
    if (!section) return Fail(section.error());
    image.sections[index] = std::move(*section);
  }
  return image;
}

}  // namespace kuc::skins
