/*
 * Turns picture files into the BMP bytes a skin holds, and those bytes back into picture files.
 * Loading picks a reader by the file's extension and ends in a Picture; writing picks the
 * extension by comparing bytes. Both directions meet in Bmp24Of, whose fixed layout is the measure
 * of whether a PNG can stand for a BMP without loss. Errors are sentence ends such as "cannot be
 * read", to be put behind the name of the file or picture.
 */
#include "tools/kcs/pictures.h"

#include <QBuffer>
#include <QByteArray>

#include "platform/base/byte_fields.h"
#include "platform/files/whole_file.h"
#include "platform/ui/bitmap.h"

namespace kuc::kcs {
namespace {

constexpr std::size_t kBmpHeadersSize = 14 + 40;
constexpr std::uint32_t kPixelsPerMetre = 2835;  // 72 pixels an inch

QByteArray QtBytes(std::span<const std::byte> bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// An image can have an alpha channel and still be opaque, so each pixel is looked at; a single
// alpha of 254 is enough for false. The conversion to ARGB32 gives every source format the layout
// that the QRgb rows below rely on.
bool FullyOpaque(const QImage& image) {
  if (!image.hasAlphaChannel()) return true;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      if (qAlpha(row[x]) != 255) return false;
    }
  }
  return true;
}

Result<Picture, std::string> FromPng(std::span<const std::byte> file) {
  QImage image;
  if (!image.loadFromData(QtBytes(file), "PNG") || image.isNull()) return Fail(std::string("is not a valid PNG file"));
  if (!FullyOpaque(image)) return Fail(std::string("has pixels that are not fully opaque"));
  return Picture{Bmp24Of(image), image.width(), image.height()};
}

// The parsed bitmap serves only as a check and for the size. The file's own bytes go into the
// Picture, so a BMP keeps its depth and header.
Result<Picture, std::string> FromBmp(std::vector<std::byte> file) {
  const Result<ui::TBitmap, std::string> bitmap = ui::TBitmap::FromBmp(file);
  if (!bitmap) return Fail(std::string("is not a bitmap the converter can read"));
  const int width = bitmap->Width();
  const int height = bitmap->Height();
  return Picture{std::move(file), width, height};
}

bool HasExtension(const std::filesystem::path& path, std::string_view extension) {
  std::string found = path.extension().string();
  // tolower is undefined for negative char values, hence the cast. Only the found extension is
  // lowered: "Blue.PNG" matches ".png", but the argument itself must be given in lower case with
  // its dot.
  for (char& c : found) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return found == extension;
}

}  // namespace

std::vector<std::byte> Bmp24Of(const QImage& source) {
  // RGB32 ignores alpha, so opacity has to be checked before this call, as FromPng does.
  const QImage image = source.convertToFormat(QImage::Format_RGB32);
  const auto width = static_cast<std::size_t>(image.width());
  const auto height = static_cast<std::size_t>(image.height());
  // BMP rows are padded to a multiple of four bytes: 5 pixels are 15 bytes and take 16, while 4
  // pixels are 12 bytes and stay at 12.
  const std::size_t stride = (width * 3 + 3) / 4 * 4;
  // The vector starts as zeros, and the header fields not set below (such as the compression) and
  // the row padding depend on that. WritePictureFile compares these bytes too.
  std::vector<std::byte> bytes(kBmpHeadersSize + stride * height);
  bytes[0] = std::byte{'B'};
  bytes[1] = std::byte{'M'};
  fields::PutLittleEndian<std::uint32_t>(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
  fields::PutLittleEndian<std::uint32_t>(bytes, 10, kBmpHeadersSize);
  fields::PutLittleEndian<std::uint32_t>(bytes, 14, 40);
  fields::PutLittleEndian<std::uint32_t>(bytes, 18, static_cast<std::uint32_t>(width));
  fields::PutLittleEndian<std::uint32_t>(bytes, 22, static_cast<std::uint32_t>(height));  // positive: rows bottom-up
  fields::PutLittleEndian<std::uint16_t>(bytes, 26, 1);                                   // planes
  fields::PutLittleEndian<std::uint16_t>(bytes, 28, 24);                                  // bits per pixel
  fields::PutLittleEndian<std::uint32_t>(bytes, 34, static_cast<std::uint32_t>(stride * height));
  fields::PutLittleEndian<std::uint32_t>(bytes, 38, kPixelsPerMetre);
  fields::PutLittleEndian<std::uint32_t>(bytes, 42, kPixelsPerMetre);
  for (std::size_t y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(static_cast<int>(height - 1 - y)));
    std::byte* out = bytes.data() + kBmpHeadersSize + y * stride;
    for (std::size_t x = 0; x < width; ++x) {
      out[3 * x] = static_cast<std::byte>(qBlue(row[x]));
      out[3 * x + 1] = static_cast<std::byte>(qGreen(row[x]));
      out[3 * x + 2] = static_cast<std::byte>(qRed(row[x]));
    }
  }
  return bytes;
}

Result<Picture, std::string> LoadPictureFile(const std::filesystem::path& path) {
  // The extension alone decides the reader, and any other is refused before the file is opened.
  const bool png = HasExtension(path, ".png");
  if (!png && !HasExtension(path, ".bmp")) return Fail(std::string("is not a .png or .bmp file"));
  std::optional<std::vector<std::byte>> file = files::ReadWholeFileBytes(path.string());
  if (!file) return Fail(std::string("cannot be read"));
  return png ? FromPng(*file) : FromBmp(std::move(*file));
}

Result<std::string, std::string> WritePictureFile(std::span<const std::byte> bmp,
                                                  const std::filesystem::path& directory, const std::string& stem) {
  const Result<ui::TBitmap, std::string> bitmap = ui::TBitmap::FromBmp(bmp);
  if (!bitmap) return Fail(std::string("is not a bitmap the converter can read"));
  const QImage& image = bitmap->Image();
  const std::vector<std::byte> canonical = Bmp24Of(image);
  // The four-iterator form also compares the lengths. A 10 x 10 picture is 54 + 32 * 10 = 374
  // bytes in canonical form; an 8-bit BMP of the same pixels, or a 24-bit one with another
  // resolution in its header, differs and is kept as a BMP.
  if (!std::equal(canonical.begin(), canonical.end(), bmp.begin(), bmp.end())) {
    const std::string name = stem + ".bmp";
    if (files::WriteWholeFile((directory / name).string(), bmp) != 0)
      return Fail("cannot be written to " + (directory / name).string());
    return name;
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // RGB32 has no alpha, so FromPng will accept the PNG as opaque when it is loaded again.
  if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG"))
    return Fail(std::string("cannot be made a PNG"));
  const std::string name = stem + ".png";
  const auto* data = reinterpret_cast<const std::byte*>(png.constData());
  if (files::WriteWholeFile((directory / name).string(), std::span(data, static_cast<std::size_t>(png.size()))) != 0) {
    return Fail("cannot be written to " + (directory / name).string());
  }
  return name;
}

}  // namespace kuc::kcs
