// Painting the converter's windows from a skin: each window's colours and pictures, in the order of its
// section of the skin file. The output window borrows the input window's header buttons, so the input
// window is always painted first.
//
// A damaged skin (a short file, a picture that is not a valid bitmap, an entry without a picture where
// none may be borrowed, a section offset beyond the end) stops the painting with its problem: the
// controls painted before it show the new skin, the rest keep what they had. A window that had no skin
// yet is then painted from the default skin built into the program, so it is never left blank.
#pragma once

#include <string>

#include "base/result.h"
#include "files/byte_source.h"
#include "skins/skin_file.h"

namespace kuc::windows {

class TInForm;
class TOutForm;

Result<bool, skins::SkinProblem> ReadSkinFrom(TInForm& window, const files::ByteSource& file);
Result<bool, skins::SkinProblem> ReadSkinFrom(TOutForm& window, const files::ByteSource& file);

// The skin file at a Windows-form path; a file that cannot be opened is reported with the system's message.
Result<bool, skins::SkinProblem> ReadSkinFile(TInForm& window, const std::string& path);
Result<bool, skins::SkinProblem> ReadSkinFile(TOutForm& window, const std::string& path);

void PaintFromBuiltInSkin(TInForm& window);
void PaintFromBuiltInSkin(TOutForm& window);

}  // namespace kuc::windows
