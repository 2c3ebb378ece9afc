/*
 * Paints a window from a skin: ReadSkinFrom sets the colours, seeks to the window's section and
 * loads its pictures in slot order. ReadSkinFile opens the skin by its path, while
 * ReadSkinAtCreation takes it from the start-up's store when there is one; both end in
 * ReadSkinOrCompanion, which tries the companion before the skin itself. PaintFromBuiltInSkin
 * reads the skin held in the program instead. A lender is the glyph that another window's button
 * has at that moment, which is why the order of painting the windows matters.
 */
#include "converter/windows/window_skins.h"

#include <QFile>

#include "converter/skins/load_skin_image.h"
#include "converter/skins/skin_companion.h"
#include "converter/skins/skin_sections.h"
#include "converter/windows/input_window.h"
#include "converter/windows/output_window.h"
#include "converter/windows/preferences.h"
#include "platform/files/read_only_file.h"

namespace kuc::windows {
namespace {

// Fails out of the enclosing function with the problem of a step.
#define KUC_TRY_SKIN(step)                                          \
  do {                                                              \
    if (const auto done = (step); !done) return Fail(done.error()); \
  } while (false)

// A picture in the user's words: "the output window's Back button".
std::string Named(std::string_view window, std::string_view shown) {
  return "the " + std::string(window) + "'s " + std::string(shown);
}

// The default skin as built into the program (compiled into the program itself); empty without it.
QByteArray BuiltInSkin() {
  QFile file(":/kuc/default.kcs");
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

Result<bool, skins::SkinProblem> ReadSkinFrom(TInForm& window, const files::ByteSource& file, int pixelRatio) {
  skins::SkinReader reader(file);
  const auto colours = reader.Colours();
  if (!colours) return Fail(colours.error());
  window.FSpinEdit1.SetColor(colours->field);
  window.ItemList.SetColor(colours->field);
  window.CatList.SetColor(colours->field);
  window.FSpinEdit1.SetFontColor(colours->fieldText);
  window.ItemList.SetFontColor(colours->fieldText);
  window.CatList.SetFontColor(colours->fieldText);

  // The input section lies at a fixed offset; the other two windows take theirs from the colours
  // just read.
  reader.Seek(skins::kInputSectionOffset);
  // The reader moves on from picture to picture, so this order has to be that of the section, and
  // also that of kInputSlots, which names the picture in a problem.
  const std::array<skins::SkinTarget, 6> targets = {&window.Image1,  &window.QButton,  &window.MinButton,
                                                    &window.CButton, &window.GreyHead, &window.Button1};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // The null is the lender: this window is the first one painted and has nobody to borrow from,
    // so an entry without a picture ends the painting.
    KUC_TRY_SKIN(skins::LoadSkinImage(reader, targets[i], nullptr, Named("input window", skins::kInputSlots[i].shown),
                                      pixelRatio));
  }
  return true;
}

Result<bool, skins::SkinProblem> ReadSkinFrom(TOutForm& window, const files::ByteSource& file, int pixelRatio) {
  skins::SkinReader reader(file);
  const auto colours = reader.Colours();
  if (!colours) return Fail(colours.error());
  window.Label1.SetFontColor(colours->labelText);
  window.ListLab1.SetFontColor(colours->listText);

  reader.Seek(static_cast<std::uint32_t>(colours->outputSection));
  TInForm& input = window.Input();
  // The list's icon is loaded into a local bitmap and set only after the loop, so a problem on the
  // way leaves the list with the glyph it had.
  ui::TBitmap icon = window.ListLab1.Glyph();
  const std::array<skins::SkinTarget, 7> targets = {
      &window.Image1, &window.QButton, &window.MinButton, &window.CButton, &window.GreyHead, &window.ColStyleSpeed2,
      &icon};
  // Runs parallel to targets: entry 1 is QButton and may borrow the input window's QButton glyph.
  // A null marks a slot that cannot borrow.
  const std::array<const ui::TBitmap*, 7> lenders = {
      nullptr, &input.QButton.Glyph(), &input.MinButton.Glyph(), &input.CButton.Glyph(), nullptr, nullptr, nullptr};
  for (std::size_t i = 0; i < targets.size(); ++i) {
    KUC_TRY_SKIN(skins::LoadSkinImage(reader, targets[i], lenders[i],
                                      Named("output window", skins::kOutputSlots[i].shown), pixelRatio));
  }
  window.ListLab1.SetGlyph(icon);
  window.ListLab1.Repaint();
  return true;
}

Result<bool, skins::SkinProblem> ReadSkinFrom(TPrefForm& window, const files::ByteSource& file, int pixelRatio) {
  skins::SkinReader reader(file);
  const auto colours = reader.Colours();
  if (!colours) return Fail(colours.error());
  window.Edit1.SetColor(colours->field);
  window.Edit1.SetFontColor(colours->fieldText);
  for (ui::TLabel* label : {&window.Label1, &window.Label2, &window.Label3, &window.Label4, &window.Label5,
                            &window.Label6, &window.Label7}) {
    label->SetFontColor(colours->labelText);
  }
  // The list text colour is the output window's; this window reads past it.
  for (controls::TTransGroup* group : {&window.TransGroup1, &window.TransGroup2, &window.TransGroup3}) {
    group->SetFontColor(colours->labelText);
    group->SetShadow(colours->groupShadow);
    group->SetHiLite(colours->groupHiLite);
  }
  // A frame drawn in one colour would not look etched: the General page's two boxes are then left out.
  window.TransGroup1.SetVisible(window.TransGroup1.HiLite() != window.TransGroup1.Shadow());
  // TransGroup3 is left out of this test and keeps its visibility whatever the colours are.
  window.TransGroup2.SetVisible(window.TransGroup2.HiLite() != window.TransGroup2.Shadow());

  reader.Seek(static_cast<std::uint32_t>(colours->prefSection));
  TOutForm& output = window.Output();
  const std::array<skins::SkinTarget, 14> targets = {
      &window.Image1,    &window.QButton,  &window.CButton,    &window.GreyHead,  &window.PanelA,
      &window.PanelB,    &window.TabA,     &window.TabB,       &window.SavButton, &window.HlpButton,
      &window.CncButton, &window.DLButton, &window.SkinButton, &window.Detect};
  // All null at first, so that only the two header buttons set below can borrow. This window has
  // no MinButton among its targets, so CButton is at index 2 here, not at 3 as in the output
  // window; moving a target means moving its lender too.
  std::array<const ui::TBitmap*, 14> lenders{};
  lenders[1] = &output.QButton.Glyph();
  lenders[2] = &output.CButton.Glyph();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    KUC_TRY_SKIN(skins::LoadSkinImage(reader, targets[i], lenders[i],
                                      Named("preferences window", skins::kPreferencesSlots[i].shown), pixelRatio));
  }
  return true;
}

// Paints the window from the skin at path, whose bytes are skin: from its companion on a dense screen
// when it has a matching one (and from the skin itself should the companion turn out damaged).
template <class Window>
Result<bool, skins::SkinProblem> ReadSkinOrCompanion(Window& window, const std::string& path,
                                                     const files::ByteSource& skin) {
  if (const auto companion = skins::OpenMatchingCompanion(path, skin, window.devicePixelRatioF())) {
    // Only success returns here. A companion that fails partway may already have painted some
    // controls; the full pass from the skin below then paints them again.
    if (ReadSkinFrom(window, *companion, skins::kCompanionScale)) return true;
  }
  return ReadSkinFrom(window, skin);
}

template <class Window>
Result<bool, skins::SkinProblem> ReadSkinFileOf(Window& window, const std::string& path) {
  Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(path);
  // The system's message is wrapped as an OpenFailed problem, so a caller handles one error type
  // whether the opening or the reading failed.
  if (!file) return Fail(skins::MakeSkinProblem(skins::SkinError::OpenFailed, file.error()));
  return ReadSkinOrCompanion(window, path, *file);
}

// The templates are defined only in this file, where the window classes are complete; these
// overloads are what the header can offer with its forward declarations.
Result<bool, skins::SkinProblem> ReadSkinFile(TInForm& window, const std::string& path) {
  return ReadSkinFileOf(window, path);
}
Result<bool, skins::SkinProblem> ReadSkinFile(TOutForm& window, const std::string& path) {
  return ReadSkinFileOf(window, path);
}
Result<bool, skins::SkinProblem> ReadSkinFile(TPrefForm& window, const std::string& path) {
  return ReadSkinFileOf(window, path);
}

template <class Window>
Result<bool, skins::SkinProblem> ReadSkinAtCreationOf(Window& window, ConverterState& state) {
  const std::string path = state.settings.CurrentSkin();
  // Without a start-up store the window opens the file for itself and closes it again when the
  // painting is done.
  if (!state.startup) return ReadSkinFile(window, path);
  const Result<const files::ByteSource*, std::string> file = state.startup->Skin(path);
  if (!file) return Fail(skins::MakeSkinProblem(skins::SkinError::OpenFailed, file.error()));
  // The first star unwraps the Result, the second follows the pointer to the file, which the
  // start-up store goes on owning.
  return ReadSkinOrCompanion(window, path, **file);
}

Result<bool, skins::SkinProblem> ReadSkinAtCreation(TInForm& window, ConverterState& state) {
  return ReadSkinAtCreationOf(window, state);
}
Result<bool, skins::SkinProblem> ReadSkinAtCreation(TOutForm& window, ConverterState& state) {
  return ReadSkinAtCreationOf(window, state);
}
Result<bool, skins::SkinProblem> ReadSkinAtCreation(TPrefForm& window, ConverterState& state) {
  return ReadSkinAtCreationOf(window, state);
}

template <class Window>
void PaintFromBuiltIn(Window& window) {
  // Kept in a named local so that the bytes behind file live until the reading is over. The result
  // of the reading is discarded: a caller learns of no problem, and the window then stays as far
  // as it was painted.
  const QByteArray skin = BuiltInSkin();
  const files::MemorySource file(skin.constData(), static_cast<std::size_t>(skin.size()));
  (void)ReadSkinFrom(window, file);
}

void PaintFromBuiltInSkin(TInForm& window) { PaintFromBuiltIn(window); }
void PaintFromBuiltInSkin(TOutForm& window) { PaintFromBuiltIn(window); }
void PaintFromBuiltInSkin(TPrefForm& window) { PaintFromBuiltIn(window); }

}  // namespace kuc::windows
