// A whole skin file in memory: written by the skin tool (kcs) and by tests, read back by the tool's dump.
// The converter itself paints from the file as it stands (skin_file.h) and never holds one of these.
//
// EncodeSkin lays a file out in one way only: the header, then the input window's section at 890, then
// the output window's and the preferences window's sections, each directly behind the one before, their
// offsets written into the header; reserved bytes and the filler behind texts are zero. DecodeSkin reads
// any skin the converter can paint from, with its sections in any order, so a foreign file may decode to
// an image that encodes to other bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "converter/skins/skin_file.h"
#include "converter/skins/skin_sections.h"
#include "platform/base/result.h"
#include "platform/files/byte_source.h"

namespace kuc::skins {

// One entry of a section: where the control stands and its picture.
struct SkinPicture {
  std::uint16_t left = 0;
  std::uint16_t top = 0;
  std::vector<std::byte> bmp;  // a whole BMP file; empty: the entry borrows (ImageLength 0)

  bool Borrows() const { return bmp.empty(); }
  bool operator==(const SkinPicture&) const = default;
};

struct SkinImageFile {
  std::string name;    // Windows-1252, at most 99 bytes
  std::string author;  // at most 99 bytes
  std::string eMail;   // at most 149 bytes
  // Colours as the file holds them: 0x00BBGGRR for a plain colour.
  std::uint32_t fieldColor = 0;
  std::uint32_t fieldTextColor = 0;
  std::uint32_t labelTextColor = 0;
  std::uint32_t listTextColor = 0;
  std::uint32_t groupShadowColor = 0;
  std::uint32_t groupHiLiteColor = 0;
  // The entries of each window, in the order of SlotsOf(window).
  std::array<std::vector<SkinPicture>, 3> sections;

  std::vector<SkinPicture>& Section(SkinWindow window) { return sections[static_cast<std::size_t>(window)]; }
  const std::vector<SkinPicture>& Section(SkinWindow window) const {
    return sections[static_cast<std::size_t>(window)];
  }
  bool operator==(const SkinImageFile&) const = default;
};

// The three windows in the order of their sections in an encoded file.
inline constexpr std::array<SkinWindow, 3> kSkinWindows = {SkinWindow::Input, SkinWindow::Output,
                                                           SkinWindow::Preferences};

// "input", "output", "preferences".
std::string_view WindowKey(SkinWindow window);
// "the output window's CButton", for messages.
std::string EntryName(SkinWindow window, std::string_view control);

// The file's bytes. An error names what does not fit the layout: a text longer than its field, a section
// with too few or too many entries, an entry without a picture that may not borrow one, a file that
// would outgrow the 32-bit section offsets.
Result<std::vector<std::byte>, std::string> EncodeSkin(const SkinImageFile& image);

// Every field and entry of a skin, strictly: NotASkin, LaterSkin or OlderSkin for a bad header, Damaged
// for a file that ends inside its header, a text whose length byte exceeds its field, a section offset
// inside the header or beyond the end, an entry held only in part, or an entry without a picture where
// none may be borrowed. The pictures' contents are not examined here: that is the bitmap reader's work.
Result<SkinImageFile, SkinProblem> DecodeSkin(const files::ByteSource& file);

}  // namespace kuc::skins
