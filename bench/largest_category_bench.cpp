// Opening the largest category of the data and converting in it, as a user does in the windows:
// choosing the category fills the input window's unit list from the data file, and the conversion
// request makes the output window convert the quantity into every unit of the category and paint its
// list. The shipped data against the data as it shipped before it grew to a thousand units (628 units,
// the largest category then Currency's 40), each in a program folder of its own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "converter/windows/converter_state.h"
#include "converter/windows/input_window.h"
#include "converter/windows/output_window.h"
#include "platform/files/paths.h"
#include "platform/ui/message_box.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace kuc;

void BM_OpenAndConvertLargestCategory(benchmark::State& state, const char* dataFile) {
  const test::TemporaryFolder folder("kuc-category-bench");
  std::filesystem::copy_file(dataFile, folder / "datafile.kcd");
  ui::MessageBoxRecorder boxes;  // the folder has no skin: its error box is recorded
  windows::ConverterState converter;
  converter.programFolder = files::ToWindowsPath(folder.String());
  windows::TInForm input(converter);
  windows::TOutForm output(converter, input);
  input.SetOutputWindow(&output);
  input.FormCreate();
  output.FormCreate();

  // The category with the most units, as the category list holds it.
  int largest = 0;
  std::size_t units = 0;
  for (int c = 0; c < input.CatList.Count(); ++c) {
    input.CatList.SetItemIndex(c);
    input.CatListChange();
    if (input.UnitIndex().size() > units) {
      units = input.UnitIndex().size();
      largest = c;
    }
  }
  for (auto _ : state) {
    input.CatList.SetItemIndex(largest);
    input.CatListChange();
    converter.request = {input.UnitIndex().at(units / 2).position, 34.5};
    output.FormShow();
    output.repaint();
  }
  state.SetLabel(input.CatList.Text() + ", " + std::to_string(units) + " units");
}
BENCHMARK_CAPTURE(BM_OpenAndConvertLargestCategory, shipped, KUC_SHIPPED_DATA_FILE)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_OpenAndConvertLargestCategory, before, KUC_DATA_628_UNITS)->Unit(benchmark::kMicrosecond);

}  // namespace
