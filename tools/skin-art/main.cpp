// skin-art: draws the product's pictures, the editable sources that are kept with the code: the two
// shipped skins' (product/skin/ "Kavrin Blue", the default, and product/skin-night/ "Kavrin Night"), each
// at the windows' size (NAME.png) and at twice it (NAME@2x.png, for the skin's @2x companion) from the
// same drawing, the converter's fixed ones (converter/resources/) and the desktop's icons of the program
// (product/icons/SIZE.png, for the Debian package). Run by hand after a change of the drawing, never by
// the build:
//
//   build/bin/skin-art product converter/resources [PREVIEW_DIR]
//
// With a third folder it also writes previews of the default skin's assembled windows there.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "product/product_description.h"
#include "tools/skin-art/art_kit.h"
#include "tools/skin-art/pictures.h"

namespace {

bool WriteAll(const kuc::art::Pictures& pictures, const QString& folder, const QString& suffix = {}) {
  if (!QDir().mkpath(folder)) return false;
  for (const auto& [name, image] : pictures) {
    const QImage picture = image.hasAlphaChannel() && !name.startsWith("programicon")
                               ? image.convertToFormat(QImage::Format_RGB32)
                               : image;
    if (!picture.save(folder + "/" + name + suffix + ".png", "PNG")) {
      std::fprintf(stderr, "skin-art: cannot write %s/%s.png\n", qPrintable(folder), qPrintable(name + suffix));
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: skin-art PRODUCT_DIR RESOURCES_DIR [PREVIEW_DIR]\n");
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QString product = argv[1];
  const std::pair<const kuc::art::Palette*, QString> kSkins[] = {{&kuc::art::BluePalette(), product + "/skin"},
                                                                 {&kuc::art::NightPalette(), product + "/skin-night"}};
  for (const auto& [palette, folder] : kSkins) {
    if (!WriteAll(kuc::art::SkinPictures(*palette, 1), folder) ||
        !WriteAll(kuc::art::SkinPictures(*palette, 2), folder, "@2x")) {
      return 2;
    }
  }
  const kuc::art::Pictures skin = kuc::art::SkinPictures(kuc::art::BluePalette(), 1);
  const kuc::art::Pictures fixed = kuc::art::FixedPictures();
  if (!WriteAll(fixed, argv[2])) return 2;
  for (const auto& [size, icon] : kuc::art::DesktopIcons()) {
    if (!QDir().mkpath(product + "/icons") || !icon.save(product + "/icons/" + size + ".png", "PNG")) {
      std::fprintf(stderr, "skin-art: cannot write %s/icons/%s.png\n", qPrintable(product), qPrintable(size));
      return 2;
    }
  }
  if (argc == 4 && !WriteAll(kuc::art::Previews(skin, fixed), argv[3])) return 2;
  return 0;
}
