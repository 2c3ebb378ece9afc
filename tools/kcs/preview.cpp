#include "preview.h"

#include <QImage>
#include <cstdlib>

#include "codepage/cp1252.h"
#include "data/engine.h"
#include "data/wording.h"
#include "files/paths.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "windows/input_window.h"
#include "windows/output_window.h"

namespace kuc::kcs {
namespace {

// A few lengths, for the output window's sample list.
std::vector<data::UnitRecord> SampleUnits() {
  auto unit = [](std::string name, double factor, std::string pattern = "@", std::int16_t subUnits = 0) {
    data::UnitRecord record;
    record.name = std::move(name);
    record.pattern = std::move(pattern);
    record.factor = factor;
    record.subUnitFactor = subUnits;
    return record;
  };
  return {unit("metre(s)", 1),          unit("millimetre(s)", 0.001),   unit("centimetre(s)", 0.01),
          unit("kilometre(s)", 1000),   unit("inch|inches", 0.0254),    unit("foot|feet", 0.3048),
          unit("feet and inches", 0.3048, "~ ft # in", 12), unit("yard(s)", 0.9144), unit("mile(s)", 1609.344),
          unit("nautical mile(s)", 1852), unit("hand(s)", 0.1016),     unit("fathom(s)", 1.8288)};
}

void FillSamples(windows::TInForm& input, windows::TOutForm& output) {
  input.CatList.Add("Length");
  input.CatList.SetItemIndex(0);
  input.ItemList.Add("centimetres");
  input.ItemList.SetItemIndex(0);
  input.FSpinEdit1.SetText("34");
  output.Label1.SetCaption(data::ResultSentence("Length", 34, "centimetre(s)", '.'));
  std::vector<std::string> lines;
  for (const data::UnitRecord& unit : SampleUnits()) lines.push_back(data::ResultLine(unit, 0.34, '.'));
  output.ListLab1.SetCol2Pos(112);
  output.ListLab1.SetCaptions(lines);
  output.ScrollBar1.SetMax(static_cast<int>(lines.size()) - 10);
}

}  // namespace

Result<bool, std::string> PreviewSkin(const std::filesystem::path& skin, PreviewWindow window,
                                      const std::filesystem::path& picture) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ui::TApplication::Initialise();
  ui::MessageBoxRecorder boxes;  // nothing is shown on the screen
  windows::ConverterState state;
  state.programFolder = files::ToWindowsPath(skin.parent_path().string());
  windows::TInForm input(state);
  windows::TOutForm output(state, input);
  const std::string path = files::ToWindowsPath(std::filesystem::absolute(skin).string());
  // The input window first: the output window may borrow its pictures.
  if (const auto painted = input.ReadSkin(path); !painted) return Fail(codepage::Cp1252ToUtf8(painted.error().message));
  if (window == PreviewWindow::Output) {
    if (const auto painted = output.ReadSkin(path); !painted) return Fail(codepage::Cp1252ToUtf8(painted.error().message));
  }
  FillSamples(input, output);
  const QImage image = window == PreviewWindow::Input ? input.grab().toImage() : output.grab().toImage();
  if (!image.save(QString::fromStdString(picture.string()), "PNG")) {
    return Fail("cannot write " + picture.string());
  }
  return true;
}

}  // namespace kuc::kcs
