// skin-art: draws the product's pictures, the editable sources that are kept with the code: the default
// skin's (product/skin/) and the converter's fixed ones (converter/resources/). Run by hand after a change
// of the drawing, never by the build:
//
//   build/bin/skin-art product/skin converter/resources [PREVIEW_DIR]
//
// With a third folder it also writes previews of the assembled windows there.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "pictures.h"

namespace {

bool WriteAll(const kuc::art::Pictures& pictures, const QString& folder) {
  if (!QDir().mkpath(folder)) return false;
  for (const auto& [name, image] : pictures) {
    const QImage picture = image.hasAlphaChannel() && !name.startsWith("programicon") ? image.convertToFormat(QImage::Format_RGB32)
                                                                              : image;
    if (!picture.save(folder + "/" + name + ".png", "PNG")) {
      std::fprintf(stderr, "skin-art: cannot write %s/%s.png\n", qPrintable(folder), qPrintable(name));
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: skin-art SKIN_DIR RESOURCES_DIR [PREVIEW_DIR]\n");
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const kuc::art::Pictures skin = kuc::art::SkinPictures();
  const kuc::art::Pictures fixed = kuc::art::FixedPictures();
  if (!WriteAll(skin, argv[1]) || !WriteAll(fixed, argv[2])) return 2;
  if (argc == 4 && !WriteAll(kuc::art::Previews(skin, fixed), argv[3])) return 2;
  return 0;
}
