// Showing the output window for a category of 255 units (the largest a data file holds): the conversion,
// the list's lines and the window's painting, as each showing does them; beside its peer, Qt's own list
// given the same 255 lines (numbers written by Qt) and painted.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QStringList>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "files/paths.h"
#include "support/data_file_builder.h"
#include "ui/application.h"
#include "ui/message_box.h"
#include "windows/input_window.h"
#include "windows/output_window.h"

namespace {

using namespace kuc;

void BM_ShowOutputWindowFor255Units(benchmark::State& state) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kuc-output-bench";
  std::filesystem::create_directories(folder);
  data::CategoryRecord large{"Large", {}};
  for (int u = 0; u < 255; ++u) large.units.push_back(test::Unit("unit(s) number " + std::to_string(u), 1.0 + u));
  const std::vector<std::byte> bytes = test::DataFileBytes({large});
  std::ofstream(folder / "datafile.kcd", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

  ui::MessageBoxRecorder boxes;  // the test folder has no skin: its error box is recorded
  windows::ConverterState converter;
  converter.programFolder = files::ToWindowsPath(folder.string());
  windows::TInForm input(converter);
  windows::TOutForm output(converter, input);
  input.SetOutputWindow(&output);
  input.FormCreate();
  output.FormCreate();
  converter.request = {input.UnitIndex().at(100).position, 34.5};
  for (auto _ : state) {
    output.FormShow();
    output.repaint();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ShowOutputWindowFor255Units)->Unit(benchmark::kMicrosecond);

void BM_PeerQListWidget255Lines(benchmark::State& state) {
  QListWidget list;
  list.resize(263, 300);
  list.show();
  for (auto _ : state) {
    QStringList lines;
    lines.reserve(255);
    for (int u = 0; u < 255; ++u) {
      lines << QString::number(34.5 * 101.0 / (1.0 + u), 'g', 15) + " unit(s) number " + QString::number(u);
    }
    list.clear();
    list.addItems(lines);
    list.repaint();
  }
}
BENCHMARK(BM_PeerQListWidget255Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
