#include "platform/ui/bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QtEndian>
#include <array>
#include <cstring>
#include <optional>

#include "platform/base/bmp_header.h"
#include "platform/base/byte_fields.h"

namespace kuc::ui {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kLargestSide = 16384;

constexpr std::uint32_t kCoreHeaderSize = 12;

bool SidesFit(std::int64_t width, std::int64_t height) {
  const std::int64_t absHeight = height < 0 ? -height : height;
  return width > 0 && width <= static_cast<std::int64_t>(kLargestSide) && absHeight > 0 &&
         absHeight <= static_cast<std::int64_t>(kLargestSide);
}

// The size the information header announces, before any decoder allocates for it: a damaged header that
// claims an enormous picture is refused here. Every header form is held to the same limit, the old
// 12-byte one (16-bit sizes) included, so that whatever loads can be written back and read again.
bool PlausibleHeader(std::span<const std::byte> file) {
  if (file.size() < kFileHeaderSize + kCoreHeaderSize) return false;
  if (file[0] != std::byte{'B'} || file[1] != std::byte{'M'}) return false;
  const std::uint32_t infoSize = fields::Uint32(file, kFileHeaderSize);
  if (infoSize == kCoreHeaderSize) {
    // Unsigned here, so that no decoder that reads them as signed sees a top-down picture of 65,535 rows.
    return SidesFit(fields::Uint16(file, kFileHeaderSize + 4), fields::Uint16(file, kFileHeaderSize + 6));
  }
  if (infoSize < 16) return false;
  return SidesFit(fields::Int32(file, kFileHeaderSize + 4), fields::Int32(file, kFileHeaderSize + 8));
}

// The layout nearly every skin picture has: a 40-byte header, 24 bits per pixel, no compression, no
// colour table entries announced, and every row present in the file. Its rows are copied straight into
// 32-bit RGB pixels, as Qt's decoder would give them, without Qt's reader and its buffer copy of the
// file (the skin's pictures are most of the start-up's decoding). Any other file goes to Qt's decoder.
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kPixelOffsetAt = 10;

std::optional<QImage> PlainTwentyFourBitPicture(std::span<const std::byte> file) {
  constexpr std::size_t info = kFileHeaderSize;
  if (fields::Uint32(file, info) != kInfoHeaderSize || file.size() < info + kInfoHeaderSize) return std::nullopt;
  const bool plain = fields::Uint16(file, info + 12) == 1 && fields::Uint16(file, info + 14) == 24 &&
                     fields::Uint32(file, info + 16) == 0 && fields::Uint32(file, info + 32) == 0;
  if (!plain) return std::nullopt;
  const std::int32_t width = fields::Int32(file, info + 4);
  const std::int32_t signedHeight = fields::Int32(file, info + 8);
  const bool topDown = signedHeight < 0;
  const std::int64_t height = topDown ? -static_cast<std::int64_t>(signedHeight) : signedHeight;
  const std::size_t rowBytes = ((static_cast<std::size_t>(width) * 24 + 31) / 32) * 4;
  const std::size_t pixelsAt = fields::Uint32(file, kPixelOffsetAt);
  if (pixelsAt < info + kInfoHeaderSize || pixelsAt > file.size()) return std::nullopt;
  if ((file.size() - pixelsAt) / rowBytes < static_cast<std::size_t>(height)) return std::nullopt;
  QImage image(width, static_cast<int>(height), QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  for (int row = 0; row < image.height(); ++row) {
    const int fileRow = topDown ? row : image.height() - 1 - row;
    const std::byte* source = file.data() + pixelsAt + static_cast<std::size_t>(fileRow) * rowBytes;
    auto* target = reinterpret_cast<QRgb*>(image.scanLine(row));
    // Blue, green and red, then the next pixel's first byte: as a little-endian word under an opaque
    // alpha that is the 32-bit RGB pixel. The row's last pixel is read byte by byte, as its word could
    // reach beyond the file.
    for (int x = 0; x + 1 < width; ++x, source += 3) {
      std::uint32_t word;
      std::memcpy(&word, source, sizeof word);
      target[x] = qFromLittleEndian(word) | 0xFF000000u;
    }
    target[width - 1] =
        qRgb(std::to_integer<int>(source[2]), std::to_integer<int>(source[1]), std::to_integer<int>(source[0]));
  }
  image.setDotsPerMeterX(fields::Int32(file, info + 24));
  image.setDotsPerMeterY(fields::Int32(file, info + 28));
  return image;
}

// The other layout of small pictures (the spin arrows are 4-bit files): a 40-byte header, 1, 4 or 8 bits
// per pixel, no compression, a colour table of at most 2^bits entries right after the header, and every
// row present. Each pixel is looked up in the table into 32-bit RGB, as Qt's decoder gives it; a pixel
// that names no entry of the table leaves the file to Qt's decoder. Decoding these here also keeps Qt's
// reader, and its look through the image plugins on its first use, out of the program's start-up.
std::optional<QImage> PlainPalettePicture(std::span<const std::byte> file) {
  constexpr std::size_t info = kFileHeaderSize;
  if (fields::Uint32(file, info) != kInfoHeaderSize || file.size() < info + kInfoHeaderSize) return std::nullopt;
  const unsigned bits = fields::Uint16(file, info + 14);
  if (fields::Uint16(file, info + 12) != 1 || (bits != 1 && bits != 4 && bits != 8)) return std::nullopt;
  if (fields::Uint32(file, info + 16) != 0) return std::nullopt;
  const std::uint32_t announced = fields::Uint32(file, info + 32);
  const std::uint32_t colours = announced != 0 ? announced : 1u << bits;
  if (colours > (1u << bits)) return std::nullopt;
  const std::size_t tableAt = info + kInfoHeaderSize;
  const std::size_t pixelsAt = fields::Uint32(file, kPixelOffsetAt);
  if (pixelsAt < tableAt + 4 * std::size_t{colours} || pixelsAt > file.size()) return std::nullopt;
  std::array<QRgb, 256> table{};
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::byte* entry = file.data() + tableAt + 4 * i;  // blue, green, red, unused
    table[i] = qRgb(std::to_integer<int>(entry[2]), std::to_integer<int>(entry[1]), std::to_integer<int>(entry[0]));
  }
  const std::int32_t width = fields::Int32(file, info + 4);
  const std::int32_t signedHeight = fields::Int32(file, info + 8);
  const bool topDown = signedHeight < 0;
  const std::int64_t height = topDown ? -static_cast<std::int64_t>(signedHeight) : signedHeight;
  const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
  if ((file.size() - pixelsAt) / rowBytes < static_cast<std::size_t>(height)) return std::nullopt;
  QImage image(width, static_cast<int>(height), QImage::Format_RGB32);
  if (image.isNull()) return std::nullopt;
  const unsigned perByte = 8 / bits;
  const unsigned mask = (1u << bits) - 1;
  for (int row = 0; row < image.height(); ++row) {
    const int fileRow = topDown ? row : image.height() - 1 - row;
    const std::byte* source = file.data() + pixelsAt + static_cast<std::size_t>(fileRow) * rowBytes;
    auto* target = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int x = 0; x < width; ++x) {
      const unsigned byte = std::to_integer<unsigned>(source[static_cast<unsigned>(x) / perByte]);
      const unsigned shift = 8 - bits * (static_cast<unsigned>(x) % perByte + 1);
      const unsigned index = (byte >> shift) & mask;
      if (index >= colours) return std::nullopt;
      target[x] = table[index];
    }
  }
  image.setDotsPerMeterX(fields::Int32(file, info + 24));
  image.setDotsPerMeterY(fields::Int32(file, info + 28));
  return image;
}

}  // namespace

TBitmap::TBitmap(QImage image) : image_(image.convertToFormat(QImage::Format_RGB32)) {}

TBitmap TBitmap::Transparent(QImage image) {
  TBitmap bitmap;
  bitmap.image_ = image.convertToFormat(QImage::Format_ARGB32);
  return bitmap;
}

Result<TBitmap, std::string> TBitmap::FromBmp(std::span<const std::byte> file) {
  if (!PlausibleHeader(file)) return Fail(std::string("Bitmap image is not valid"));
  // A body cut short would be decoded with its missing rows black: not a picture of the skin.
  const std::optional<bmp::PictureSize> size = bmp::BmpSize(file);
  if (!size || !bmp::HoldsItsRows(file, file.size(), *size)) return Fail(std::string("Bitmap image is not valid"));
  if (std::optional<QImage> plain = PlainTwentyFourBitPicture(file)) return TBitmap(std::move(*plain));
  if (std::optional<QImage> plain = PlainPalettePicture(file)) return TBitmap(std::move(*plain));
  QByteArray data(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "BMP");
  // Qt's own BMP decoder reads it: no image plugin is loaded to be asked whether it reads the format too.
  reader.setAutoDetectImageFormat(false);
  reader.setAutoTransform(false);
  QImage image = reader.read();
  if (image.isNull()) return Fail(std::string("Bitmap image is not valid"));
  return TBitmap(std::move(image));
}

void TBitmap::SetPixelRatio(int ratio) {
  ratio_ = ratio >= 1 ? ratio : 1;
  image_.setDevicePixelRatio(ratio_);
}

std::vector<std::byte> TBitmap::ToBmp() const {
  if (Empty()) return {};
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image_.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
  std::vector<std::byte> bytes(static_cast<std::size_t>(data.size()));
  std::memcpy(bytes.data(), data.constData(), bytes.size());
  return bytes;
}

}  // namespace kuc::ui
