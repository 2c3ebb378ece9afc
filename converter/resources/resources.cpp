#include "resources/resources.h"

#include <QFile>
#include <span>
#include <string>

#include "ui/text.h"

// The resources are compiled into this library; a static library needs them registered by hand.
static void RegisterConverterResources() { Q_INIT_RESOURCE(converter_resources); }

namespace kuc::resources {

ui::TBitmap Bitmap(std::string_view name) {
  static const bool registered = (RegisterConverterResources(), true);
  (void)registered;
  QFile file(":/kuc/" + ui::ToQt(name).toLower() + ".bmp");
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  auto bitmap = ui::TBitmap::FromBmp(std::span(reinterpret_cast<const std::byte*>(data.constData()),
                                               static_cast<std::size_t>(data.size())));
  return bitmap ? *bitmap : ui::TBitmap();
}

}  // namespace kuc::resources
