#include "support/skin_builder.h"

#include <cstring>

#include "ui/bitmap.h"

namespace kuc::test {
namespace {

void Put32(std::vector<std::byte>& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::byte>((value >> (8 * i)) & 0xFF);
}

void Append16(std::vector<std::byte>& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::byte>(value & 0xFF));
  bytes.push_back(static_cast<std::byte>(value >> 8));
}

void Append32(std::vector<std::byte>& bytes, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes.push_back(static_cast<std::byte>((value >> (8 * i)) & 0xFF));
}

void AppendEntry(std::vector<std::byte>& bytes, const TestSkinEntry& entry) {
  Append16(bytes, entry.left);
  Append16(bytes, entry.top);
  if (entry.lengthOverride) {
    Append32(bytes, static_cast<std::uint32_t>(*entry.lengthOverride));
    return;
  }
  QImage image(entry.width, entry.height, QImage::Format_RGB32);
  image.fill(ui::ToQColor(entry.colour));
  const std::vector<std::byte> bmp = ui::TBitmap(image).ToBmp();
  Append32(bytes, static_cast<std::uint32_t>(bmp.size()));
  bytes.insert(bytes.end(), bmp.begin(), bmp.end());
}

}  // namespace

TestSkin StandardTestSkin() {
  TestSkin skin;
  skin.input = {{0, 0, 263, 83, 0x00C08040}, {4, 2, 40, 13, 0x000000FF},   {232, 3, 20, 12, 0x0000FF00},
                {247, 2, 28, 13, 0x00FF0000}, {0, 0, 263, 19, 0x00808080}, {192, 57, 128, 19, 0x0000FFFF}};
  skin.output = {{0, 0, 263, 229, 0x0040C080}, {4, 2, 40, 13, 0x00000080},   {232, 3, 20, 12, 0x00008000},
                 {247, 2, 28, 13, 0x00800000}, {0, 0, 263, 19, 0x00808080}, {192, 203, 128, 19, 0x00008080},
                 {0, 0, 7, 7, 0x000000FF}};
  skin.preferences = {{0, 0, 344, 233, 0x00C0C0C0}};
  return skin;
}

std::vector<std::byte> SkinBytes(const TestSkin& skin) {
  std::vector<std::byte> bytes(890);
  std::memcpy(bytes.data(), "KucSkn1b", 8);
  bytes[8] = static_cast<std::byte>(skin.name.size());
  std::memcpy(bytes.data() + 9, skin.name.data(), skin.name.size());
  const std::uint32_t colours[] = {skin.fieldColour, skin.fieldTextColour, skin.labelTextColour,
                                   skin.listTextColour, skin.groupShadow, skin.groupHiLite};
  for (std::size_t i = 0; i < 6; ++i) Put32(bytes, 858 + 4 * i, colours[i]);
  for (const TestSkinEntry& entry : skin.input) AppendEntry(bytes, entry);
  Put32(bytes, 882, static_cast<std::uint32_t>(bytes.size()));
  for (const TestSkinEntry& entry : skin.output) AppendEntry(bytes, entry);
  Put32(bytes, 886, static_cast<std::uint32_t>(bytes.size()));
  for (const TestSkinEntry& entry : skin.preferences) AppendEntry(bytes, entry);
  return bytes;
}

}  // namespace kuc::test
