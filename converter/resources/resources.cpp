#include "converter/resources/resources.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "platform/ui/text.h"

// The resources are compiled into this library; a static library needs them registered by hand.
static void RegisterConverterResources() { Q_INIT_RESOURCE(converter_resources); }

namespace kuc::resources {
namespace {

ui::TBitmap FromBmpResource(QFile& file) {
  const QByteArray data = file.readAll();
  auto bitmap = ui::TBitmap::FromBmp(
      std::span(reinterpret_cast<const std::byte*>(data.constData()), static_cast<std::size_t>(data.size())));
  return bitmap ? *bitmap : ui::TBitmap();
}

// A PNG resource: the About pictures are opaque; the program icon keeps its transparent corners.
// Qt's own PNG decoder reads it: no image plugin is loaded to be asked whether it reads the format too.
ui::TBitmap FromPngResource(QFile& file) {
  QImageReader reader(&file, "PNG");
  reader.setAutoDetectImageFormat(false);
  const QImage image = reader.read();
  if (image.isNull()) return {};
  return image.hasAlphaChannel() ? ui::TBitmap::Transparent(image) : ui::TBitmap(image);
}

ui::TBitmap Decoded(std::string_view name) {
  const QString stem = ":/kuc/" + ui::ToQt(name).toLower();
  if (QFile bmp(stem + ".bmp"); bmp.open(QIODevice::ReadOnly)) return FromBmpResource(bmp);
  if (QFile png(stem + ".png"); png.open(QIODevice::ReadOnly)) return FromPngResource(png);
  return {};
}

}  // namespace

ui::TBitmap Bitmap(std::string_view name) {
  static const bool registered = (RegisterConverterResources(), true);
  (void)registered;
  // Each picture is decoded once; the windows that show the same one share its pixels.
  static std::map<std::string, ui::TBitmap, std::less<>> decoded;
  if (const auto found = decoded.find(name); found != decoded.end()) return found->second;
  return decoded.emplace(std::string(name), Decoded(name)).first->second;
}

}  // namespace kuc::resources
