#include "ui/bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstring>

#include "base/bmp_header.h"
#include "base/byte_fields.h"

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
