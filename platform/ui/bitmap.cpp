#include "ui/bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <cstring>

#include "base/byte_fields.h"

namespace kuc::ui {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kLargestSide = 16384;

// The size the information header announces, before any decoder allocates for it: a damaged header that
// claims an enormous picture is refused here.
bool PlausibleHeader(std::span<const std::byte> file) {
  if (file.size() < kFileHeaderSize + 12) return false;
  if (file[0] != std::byte{'B'} || file[1] != std::byte{'M'}) return false;
  const std::uint32_t infoSize = fields::Uint32(file, kFileHeaderSize);
  if (infoSize == 12) return true;  // the old OS/2 header: 16-bit sizes
  if (infoSize < 16) return false;
  const auto width = fields::Int32(file, kFileHeaderSize + 4);
  const auto height = fields::Int32(file, kFileHeaderSize + 8);
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;
  const std::uint64_t absHeight = static_cast<std::uint64_t>(height < 0 ? -static_cast<std::int64_t>(height) : height);
  return static_cast<std::uint64_t>(width) <= kLargestSide && absHeight <= kLargestSide;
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
