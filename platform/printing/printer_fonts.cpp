/*
 * Lets Qt's font matching decide which names can be printed and what family a name resolves to,
 * converting between Windows-1252 and Unicode.
 */
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <algorithm>

#include "platform/codepage/cp1252.h"
#include "platform/printing/printer.h"

namespace kuc::printing {
namespace {

constexpr const char* kCourierNew = "Courier New";

QFontInfo InfoOf(const std::string& fontName) {
  QFont font(QString::fromStdString(codepage::Cp1252ToUtf8(fontName)));
  font.setPointSize(kFontPoints);
  return QFontInfo(font);
}

}  // namespace

std::string PrintedFamilyOf(const std::string& fontName) {
  return codepage::Utf8ToCp1252Lossy(InfoOf(fontName).family().toStdString());
}

std::vector<std::string> PrinterFonts() {
  // The recorder's list is returned as it stands; no substitute for Courier New is looked up.
  if (PrinterRecorder* recorder = ActiveRecorder()) return recorder->fonts;
  std::vector<std::string> names;
  for (const QString& family : QFontDatabase::families()) {
    names.push_back(codepage::Utf8ToCp1252Lossy(family.toStdString()));
  }
  // For a missing family QFontInfo describes the font Qt matched instead, so this tests the
  // substitute's pitch.
  if (std::find(names.begin(), names.end(), kCourierNew) == names.end() && InfoOf(kCourierNew).fixedPitch()) {
    names.push_back(kCourierNew);
  }
  return names;
}

}  // namespace kuc::printing
