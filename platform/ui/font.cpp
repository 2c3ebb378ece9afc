/*
 * Makes Qt fonts from the controls' font settings and hands out the desktop's own.
 */
#include "platform/ui/font.h"

#include <QFontDatabase>

#include "platform/ui/text.h"

namespace kuc::ui {

QFont TFont::ToQFont() const {
  QFont font(name == "MS Sans Serif" ? QString("DejaVu Sans Condensed") : ToQt(name));
  // Adding 36, half of 72, rounds to nearest: 804 / 72 gives 11.
  font.setPixelSize((size * 96 + 36) / 72);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

QFont DesktopFont() { return QFontDatabase::systemFont(QFontDatabase::GeneralFont); }

}  // namespace kuc::ui
