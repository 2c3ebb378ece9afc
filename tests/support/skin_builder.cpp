/*
 * Builds a skin file in memory from a TestSkin, so that a test can change one entry or colour and
 * keep the rest. SkinBytes sizes the 890-byte header first and fills fixed places in it, while
 * AppendEntry grows the buffer behind it, one entry after another. The header's two section
 * positions are known only while the sections are being appended, so the order of steps in
 * SkinBytes is part of the format.
 */
#include "tests/support/skin_builder.h"

#include <cstring>

#include "platform/base/byte_fields.h"
#include "platform/ui/bitmap.h"

namespace kuc::test {
namespace {

void Put32(std::vector<std::byte>& bytes, std::size_t at, std::uint32_t value) {
  fields::PutLittleEndian<std::uint32_t>(bytes, at, value);
}

template <class Unsigned>
void Append(std::vector<std::byte>& bytes, Unsigned value) {
  // The buffer grows first and the value then fills the new tail: at 890 bytes a 16-bit value
  // makes it 892 long and is written at 890.
  bytes.resize(bytes.size() + sizeof(Unsigned));
  fields::PutLittleEndian<Unsigned>(bytes, bytes.size() - sizeof(Unsigned), value);
}

void AppendEntry(std::vector<std::byte>& bytes, const TestSkinEntry& entry) {
  Append<std::uint16_t>(bytes, entry.left);
  Append<std::uint16_t>(bytes, entry.top);
  // An overridden entry ends with its length, 8 bytes in all, whatever its width, height and
  // colour say.
  if (entry.lengthOverride) {
    Append<std::uint32_t>(bytes, static_cast<std::uint32_t>(*entry.lengthOverride));
    return;
  }
  QImage image(entry.width, entry.height, QImage::Format_RGB32);
  image.fill(ui::ToQColor(entry.colour));
  const std::vector<std::byte> bmp = ui::TBitmap(image).ToBmp();
  Append<std::uint32_t>(bytes, static_cast<std::uint32_t>(bmp.size()));
  bytes.insert(bytes.end(), bmp.begin(), bmp.end());
}

}  // namespace

TestSkin StandardTestSkin() {
  TestSkin skin;
  skin.input = {{0, 0, 263, 83, 0x00C08040},  {4, 2, 40, 13, 0x000000FF},  {232, 3, 20, 12, 0x0000FF00},
                {247, 2, 28, 13, 0x00FF0000}, {0, 0, 263, 19, 0x00808080}, {192, 57, 128, 19, 0x0000FFFF}};
  skin.output = {{0, 0, 263, 229, 0x0040C080}, {4, 2, 40, 13, 0x00000080},  {232, 3, 20, 12, 0x00008000},
                 {247, 2, 28, 13, 0x00800000}, {0, 0, 263, 19, 0x00808080}, {192, 203, 128, 19, 0x00008080},
                 {0, 0, 7, 7, 0x000000FF}};
  // A length of 0 leaves the second and third entries without a picture. They still take their
  // places, since an entry is known by its position alone.
  const std::int32_t borrow = 0;
  skin.preferences = {{0, 0, 344, 233, 0x00C0C0C0},    {4, 2, 0, 0, 0, borrow},         {328, 2, 0, 0, 0, borrow},
                      {0, 0, 344, 19, 0x00707070},     {0, 0, 327, 154, 0x00E0E0E0},    {0, 0, 327, 154, 0x00D0D0D0},
                      {29, 20, 164, 20, 0x00F0F0F0},   {108, 20, 164, 20, 0x00A0A0A0},  {200, 205, 128, 19, 0x00004000},
                      {128, 204, 128, 20, 0x00400000}, {272, 205, 128, 19, 0x00000040}, {251, 113, 128, 19, 0x00404000},
                      {251, 17, 128, 19, 0x00400040},  {251, 17, 128, 19, 0x00004040}};
  return skin;
}

std::vector<std::byte> SkinBytes(const TestSkin& skin) {
  std::vector<std::byte> bytes(890);
  std::memcpy(bytes.data(), "KucSkn1b", 8);
  fields::PutLengthPrefixed(bytes, 8, 100, skin.name);
  const std::uint32_t colours[] = {skin.fieldColour,    skin.fieldTextColour, skin.labelTextColour,
                                   skin.listTextColour, skin.groupShadow,     skin.groupHiLite};
  // Six colours of 4 bytes fill 858 to 881, right up to the first section position at 882.
  for (std::size_t i = 0; i < 6; ++i) Put32(bytes, 858 + 4 * i, colours[i]);
  for (const TestSkinEntry& entry : skin.input) AppendEntry(bytes, entry);
  // The size at this moment is where the output section begins, so this stands between the two
  // loops; with no input entries it is 890.
  Put32(bytes, 882, static_cast<std::uint32_t>(bytes.size()));
  for (const TestSkinEntry& entry : skin.output) AppendEntry(bytes, entry);
  Put32(bytes, 886, static_cast<std::uint32_t>(bytes.size()));
  for (const TestSkinEntry& entry : skin.preferences) AppendEntry(bytes, entry);
  return bytes;
}

}  // namespace kuc::test
