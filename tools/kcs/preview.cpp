/*
 * Creates the converter's three windows offscreen, paints them with a skin, fills them with sample
 * content and saves the one asked for as a PNG. PreviewSkin drives it all, and its order matters:
 * the skin first, then the samples, then the tab and the inactive state, and the grab last, since
 * it catches the window as it is at that moment. The windows share one ConverterState, whose
 * program folder is the skin's own folder; the data file for the sample conversion is looked for
 * there too.
 */
#include "tools/kcs/preview.h"

#include <QImage>
#include <algorithm>
#include <optional>

#include "converter/data/data_file.h"
#include "converter/data/data_file_date.h"
#include "converter/data/data_file_place.h"
#include "converter/data/data_file_reader.h"
#include "converter/data/engine.h"
#include "converter/data/wording.h"
#include "converter/skins/skin_file.h"
#include "converter/windows/input_window.h"
#include "converter/windows/output_window.h"
#include "converter/windows/preferences.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"

namespace kuc::kcs {
namespace {

// A few lengths, for the output window's sample list.
std::vector<data::UnitRecord> SampleUnits() {
  // The factor is the length of one unit in metres. The defaults suit a unit shown as a single
  // number; only "feet and inches" gives its own pattern and the 12 inches that make up its foot.
  auto unit = [](std::string name, double factor, std::string pattern = "@", std::int16_t subUnits = 0) {
    data::UnitRecord record;
    record.name = std::move(name);
    record.pattern = std::move(pattern);
    record.factor = factor;
    record.subUnitFactor = subUnits;
    return record;
  };
  return {unit("metre(s)", 1),
          unit("millimetre(s)", 0.001),
          unit("centimetre(s)", 0.01),
          unit("kilometre(s)", 1000),
          unit("inch|inches", 0.0254),
          unit("foot|feet", 0.3048),
          unit("feet and inches", 0.3048, "~ ft # in", 12),
          unit("yard(s)", 0.9144),
          unit("mile(s)", 1609.344),
          unit("nautical mile(s)", 1852),
          unit("hand(s)", 0.1016),
          unit("fathom(s)", 1.8288)};
}

// The conversion of 34 centimetres as the program shows it, when the data file at dataPath holds lengths
// in centimetres; nothing otherwise.
std::optional<std::vector<std::string>> ShippedConversion(const std::string& dataPath) {
  const data::CategoryNames categories = data::ReadCategories(dataPath);
  // ReadUnits is given the category's place among the sorted names, not its place in the file:
  // with Mass, Area and Length in the file, Length is 1.
  std::vector<std::string> sorted = categories.names;
  std::sort(sorted.begin(), sorted.end());
  const auto length = std::find(sorted.begin(), sorted.end(), "Length");
  // Like every other early return here, this sends FillSamples to its built-in list, so a data
  // file without lengths does not make the preview fail.
  if (length == sorted.end()) return std::nullopt;
  const auto units = data::ReadUnits(dataPath, "Length", static_cast<int>(length - sorted.begin()));
  if (!units) return std::nullopt;
  const auto centimetres = std::find_if(units->begin(), units->end(),
                                        [](const data::UnitEntry& unit) { return unit.name == "centimetre(s)"; });
  if (centimetres == units->end()) return std::nullopt;
  // The unit is named by the position stored in its entry, not by its index in the list. The 34
  // has to agree with the number FillSamples puts on the input window.
  auto lines = data::ConvertCategory(dataPath, centimetres->position, "Length", 34, '.');
  if (!lines || lines->empty()) return std::nullopt;
  return *lines;
}

void FillSamples(windows::TInForm& input, windows::TOutForm& output, const std::string& dataPath) {
  input.CatList.Add("Length");
  input.CatList.SetItemIndex(0);
  input.ItemList.Add("centimetres");
  input.ItemList.SetItemIndex(0);
  input.FSpinEdit1.SetText("34");
  output.Label1.SetCaption(data::ResultSentence("Length", 34, "centimetre(s)", '.'));
  std::vector<std::string> lines;
  if (const auto shipped = ShippedConversion(dataPath)) {
    lines = *shipped;
  } else {
    // 0.34 is the 34 centimetres in metres, the unit of the sample factors.
    for (const data::UnitRecord& unit : SampleUnits()) lines.push_back(data::ResultLine(unit, 0.34, '.'));
  }
  output.ListLab1.SetCol2Pos(112);
  output.ListLab1.SetCaptions(lines);
  // Depends on the list just chosen: the twelve sample units give a maximum of 2.
  output.ScrollBar1.SetMax(static_cast<int>(lines.size()) - 10);
}

void FillSamples(windows::TPrefForm& preferences, const std::string& skinPath) {
  preferences.Edit1.SetText(skinPath);
  // When no credits can be read, the label keeps the caption it has.
  if (const auto credits = skins::ReadSkinCredits(skinPath)) preferences.Label2.SetCaption(*credits);
  // A fixed date, so that the picture does not change with the day it is made.
  preferences.Label1.SetCaption(data::LongDateText({2022, 9, 5, 1}, data::EnglishDateNames()));
  preferences.Proxy.SetText("proxy.example:8080");
}

// Skin problems carry Windows-1252 text, which is converted before it joins the other error texts
// of PreviewSkin.
std::string Utf8(const skins::SkinProblem& problem) { return codepage::Cp1252ToUtf8(problem.message); }

}  // namespace

Result<bool, std::string> PreviewSkin(const std::filesystem::path& skin, PreviewWindow window, bool inactive,
                                      const std::filesystem::path& picture) {
  // Qt needs its application object before the first widget is made, so this comes before the
  // windows.
  ui::TApplication::InitialiseOffscreen();
  ui::MessageBoxRecorder boxes;  // nothing is shown on the screen
  windows::ConverterState state;
  state.programFolder = files::ToWindowsPath(skin.parent_path().string());
  windows::TInForm input(state);
  windows::TOutForm output(state, input);
  windows::TPrefForm preferences(state, input, output);
  const std::string path = files::ToWindowsPath(std::filesystem::absolute(skin).string());
  // In the program's order: the output window may borrow the input window's pictures, the preferences
  // window the output window's.
  if (const auto painted = input.ReadSkin(path); !painted) return Fail(Utf8(painted.error()));
  // The chain goes no further than the window asked for. With Output the preferences window stays
  // unpainted, though it still gets its samples.
  if (window != PreviewWindow::Input) {
    if (const auto painted = output.ReadSkin(path); !painted) return Fail(Utf8(painted.error()));
  }
  // Advanced is a page of the preferences window, not a window of its own, so both values need
  // that window painted.
  const bool preferencesShown = window == PreviewWindow::Preferences || window == PreviewWindow::Advanced;
  if (preferencesShown) {
    if (const auto painted = preferences.ReadSkin(path); !painted) return Fail(Utf8(painted.error()));
  }
  // The samples come from the data file beside the skin, whatever data file of their own the user has.
  FillSamples(input, output, files::AppendFileName(state.programFolder, data::kDataFileName));
  FillSamples(preferences, path);
  // Clicks the other tab; with Preferences the window stays on the page it opens with.
  if (window == PreviewWindow::Advanced) preferences.TabBClick();
  if (inactive) {
    if (window == PreviewWindow::Input) input.AppDeactivate();
    if (window == PreviewWindow::Output) output.AppDeactivate();
    if (preferencesShown) preferences.AppDeactivate();
  }
  // The three windows are of different classes, so the casts give the conditional operator one
  // common type.
  QWidget& shown = window == PreviewWindow::Input    ? static_cast<QWidget&>(input)
                   : window == PreviewWindow::Output ? static_cast<QWidget&>(output)
                                                     : static_cast<QWidget&>(preferences);
  // grab renders a widget that was never shown, which is what makes an offscreen preview possible.
  const QImage image = shown.grab().toImage();
  // The format is named, so the file is a PNG whatever extension the path has.
  if (!image.save(QString::fromStdString(picture.string()), "PNG")) {
    return Fail("cannot write " + picture.string());
  }
  return true;
}

}  // namespace kuc::kcs
