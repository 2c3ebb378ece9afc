#include "resources/resources.h"

#include <QFile>
#include <QImage>
#include <span>
#include <string>

#include "ui/text.h"

// The resources are compiled into this library; a static library needs them registered by hand.
static void RegisterConverterResources() { Q_INIT_RESOURCE(converter_resources); }

namespace kuc::resources {
namespace {

ui::TBitmap FromBmpResource(QFile& file) {
  const QByteArray data = file.readAll();
  auto bitmap = ui::TBitmap::FromBmp(std::span(reinterpret_cast<const std::byte*>(data.constData()),
                                               static_cast<std::size_t>(data.size())));
  return bitmap ? *bitmap : ui::TBitmap();
}

// A PNG resource: the About pictures are opaque; the program icon keeps its transparent corners.
ui::TBitmap FromPngResource(QFile& file) {
  QImage image;
  if (!image.loadFromData(file.readAll(), "PNG")) return {};
  return image.hasAlphaChannel() ? ui::TBitmap::Transparent(image) : ui::TBitmap(image);
}

}  // namespace

ui::TBitmap Bitmap(std::string_view name) {
  static const bool registered = (RegisterConverterResources(), true);
  (void)registered;
  const QString stem = ":/kuc/" + ui::ToQt(name).toLower();
  if (QFile bmp(stem + ".bmp"); bmp.open(QIODevice::ReadOnly)) return FromBmpResource(bmp);
  if (QFile png(stem + ".png"); png.open(QIODevice::ReadOnly)) return FromPngResource(png);
  return {};
}

}  // namespace kuc::resources
