// Painting the converter's windows from a skin: each window's colours and pictures, in the order of its
// section of the skin file. The output window borrows the input window's header buttons and the
// preferences window the output window's, so the windows are always painted in the order input, output,
// preferences.
//
// A damaged skin (a short file, a picture that is not a valid bitmap, an entry without a picture where
// none may be borrowed, a section offset beyond the end) stops the painting with its problem: the
// controls painted before it show the new skin, the rest keep what they had. A window that had no skin
// yet is then painted from the default skin built into the program, so it is never left blank.
#pragma once

#include <string>

#include "converter/skins/skin_file.h"
#include "converter/windows/converter_state.h"
#include "platform/base/result.h"
#include "platform/files/byte_source.h"

namespace kuc::windows {

class TInForm;
class TOutForm;
class TPrefForm;

// A pixel ratio of 2 paints from a skin's companion drawn at twice the pixels (skins/skin_companion.h).
Result<bool, skins::SkinProblem> ReadSkinFrom(TInForm& window, const files::ByteSource& file, int pixelRatio = 1);
Result<bool, skins::SkinProblem> ReadSkinFrom(TOutForm& window, const files::ByteSource& file, int pixelRatio = 1);
// The preferences window: the skin path box's colours, the label colour on every label and group box
// (the progress panel's included), the group boxes' shadow and highlight (the "Interface Skin" and
// "Conversion Data File" boxes hidden when the two are equal), then its pictures.
Result<bool, skins::SkinProblem> ReadSkinFrom(TPrefForm& window, const files::ByteSource& file, int pixelRatio = 1);

// The skin file at a Windows-form path; a file that cannot be opened is reported with the system's message.
// On a screen of a device pixel ratio of 1.5 or more the pictures come from the skin's matching @2x
// companion when there is one (should it turn out damaged, from the skin itself), silently.
Result<bool, skins::SkinProblem> ReadSkinFile(TInForm& window, const std::string& path);
Result<bool, skins::SkinProblem> ReadSkinFile(TOutForm& window, const std::string& path);
Result<bool, skins::SkinProblem> ReadSkinFile(TPrefForm& window, const std::string& path);

// A window's painting at its creation: from the skin file that the start-up holds open for the three
// windows when there is one (converter_state.h), else as ReadSkinFile from CurrentSkin.
Result<bool, skins::SkinProblem> ReadSkinAtCreation(TInForm& window, ConverterState& state);
Result<bool, skins::SkinProblem> ReadSkinAtCreation(TOutForm& window, ConverterState& state);
Result<bool, skins::SkinProblem> ReadSkinAtCreation(TPrefForm& window, ConverterState& state);

void PaintFromBuiltInSkin(TInForm& window);
void PaintFromBuiltInSkin(TOutForm& window);
void PaintFromBuiltInSkin(TPrefForm& window);

}  // namespace kuc::windows
