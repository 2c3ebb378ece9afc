// The product's pictures: the default skin's (named as the skin tool's dump names them, for example
// "output-ColStyleSpeed2"), the converter's fixed ones, and previews of whole windows assembled from them.
#pragma once

#include <QImage>
#include <QString>
#include <map>

namespace kuc::art {

using Pictures = std::map<QString, QImage>;

struct Palette;

// Every picture of a skin in a palette, by "<window>-<control>", at one or two picture pixels for each
// pixel of the windows (scale 1 or 2).
Pictures SkinPictures(const Palette& palette, int scale);

// The About window's picture ("about"), its two button glyphs ("aboutok", "aboutwebsite") and the
// program icon ("programicon", 32 x 32, and "programicon16"), by their resource names in lower case.
Pictures FixedPictures();

// The program icon at the desktop's icon sizes, by their folder names in the icon theme: "16x16",
// "32x32", "48x48", "64x64", "128x128", "256x256" (the 16 and 32 are the program's own).
Pictures DesktopIcons();

// The three skinned windows, active and inactive, and the About window, assembled from the pictures with
// stand-ins for the windows' own controls; each also three times enlarged.
Pictures Previews(const Pictures& skin, const Pictures& fixed);

}  // namespace kuc::art
