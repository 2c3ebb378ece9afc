// Small skin files for tests: an image of every entry with stand-in pictures (the skin readers do not
// look inside a picture), and bytes written field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "converter/skins/skin_image.h"
#include "platform/base/byte_fields.h"

namespace kuc::skins::test {

inline std::vector<std::byte> Bytes(std::string_view text) {
  std::vector<std::byte> bytes(text.size());
  if (!text.empty()) std::memcpy(bytes.data(), text.data(), text.size());
  return bytes;
}

// A stand-in for a BMP file, different for each tag and of a length that grows with it.
inline std::vector<std::byte> FakePicture(int tag) {
  return Bytes("BM-picture-" + std::to_string(tag) + std::string(static_cast<std::size_t>(tag % 7), '.'));
}

// Every entry with a picture of its own, except the output window's three header buttons and the
// preferences window's QButton and CButton, which borrow.
inline SkinImageFile SmallSkin() {
  SkinImageFile skin;
  skin.name = "Test Skin";
  skin.author = "Ann Author";
  skin.eMail = "ann@example.org";
  skin.fieldColor = 0x00FFFFFF;
  skin.fieldTextColor = 0x00332211;
  skin.labelTextColor = 0x00445566;
  skin.listTextColor = 0x00778899;
  skin.groupShadowColor = 0x00AA0000;
  skin.groupHiLiteColor = 0x80000005;
  int tag = 0;
  for (const SkinWindow window : kSkinWindows) {
    for (const SkinSlot& slot : SlotsOf(window)) {
      ++tag;
      SkinPicture picture{static_cast<std::uint16_t>(tag), static_cast<std::uint16_t>(300 + tag), FakePicture(tag)};
      if (slot.borrows) picture.bmp.clear();
      skin.Section(window).push_back(std::move(picture));
    }
  }
  return skin;
}

inline std::vector<std::byte> Encoded(const SkinImageFile& skin) {
  Result<std::vector<std::byte>, std::string> bytes = EncodeSkin(skin);
  return bytes ? *bytes : std::vector<std::byte>();
}

inline void Put32(std::vector<std::byte>& bytes, std::size_t at, std::uint32_t value) {
  fields::PutLittleEndian<std::uint32_t>(bytes, at, value);
}

inline std::uint32_t Get32(const std::vector<std::byte>& bytes, std::size_t at) { return fields::Uint32(bytes, at); }

}  // namespace kuc::skins::test
