// Showing the output window for a category of 255 units (the largest a data file holds): the conversion,
// the list's lines and the window's painting, as each showing does them; beside its peer, Qt's own list
// given the same 255 lines (numbers written by Qt) and painted. Both are windows of 263 x 229 pixels,
// shown and exposed, and each iteration repaints the whole window. Each reports what it did: the lines
// made, the lines painted (rows drawn by each paint), the paints, and the bytes of data file read.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QStringList>
#include <QWindow>
#include <cstdlib>
#include <filesystem>

#include "bench/counting_delegate.h"
#include "converter/controls/icon_list_rules.h"
#include "converter/windows/input_window.h"
#include "converter/windows/output_window.h"
#include "platform/files/paths.h"
#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "tests/support/data_file_builder.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace kuc;

// Shows the window and lets the platform expose it (painted for real from then on), for up to 5 s.
bool ShowExposed(QWidget& window) {
  window.show();
  QElapsedTimer waited;
  waited.start();
  while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QApplication::processEvents();
  return window.windowHandle() && window.windowHandle()->isExposed();
}

// Counts the paints a widget receives.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void BM_ShowOutputWindowFor255Units(benchmark::State& state) {
  const test::TemporaryFolder folder("kuc-output-bench");
  data::CategoryRecord large{"Large", {}};
  for (int u = 0; u < 255; ++u) large.units.push_back(test::Unit("unit(s) number " + std::to_string(u), 1.0 + u));
  const std::vector<std::byte> bytes = test::DataFileBytes({large});
  test::WriteBytes(folder / "datafile.kcd", bytes);

  ui::MessageBoxRecorder boxes;  // the test folder has no skin: its error box is recorded
  windows::ConverterState converter;
  converter.programFolder = files::ToWindowsPath(folder.String());
  windows::TInForm input(converter);
  windows::TOutForm output(converter, input);
  input.SetOutputWindow(&output);
  input.FormCreate();
  output.FormCreate();
  converter.request = {input.UnitIndex().at(100).position, 34.5};
  if (!ShowExposed(output)) {
    state.SkipWithError("the output window was not exposed");
    return;
  }
  PaintCounter list(output.ListLab1);
  for (auto _ : state) {
    output.FormShow();  // which repaints the list with its new lines
    output.repaint();   // and the whole window, the list again
  }
  const int lines = static_cast<int>(output.ListLab1.Captions().size());
  const int rowsPerPaint =
      controls::LastDrawnRow(lines, output.ListLab1.TopItem(), output.ListLab1.Height(), output.ListLab1.LineHeight()) -
      output.ListLab1.TopItem() + 1;
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["lines"] = lines;
  state.counters["paints"] = list.paints / iterations;
  state.counters["painted"] = list.paints * rowsPerPaint / iterations;
  state.counters["bytes_read"] = static_cast<double>(bytes.size());  // the whole file, read for each showing
  output.hide();
}
BENCHMARK(BM_ShowOutputWindowFor255Units)->Unit(benchmark::kMicrosecond);

void BM_PeerQListWidget255Lines(benchmark::State& state) {
  QListWidget list;
  list.resize(263, 229);
  bench::CountingDelegate delegate;
  list.setItemDelegate(&delegate);
  if (!ShowExposed(list)) {
    state.SkipWithError("the list was not exposed");
    return;
  }
  PaintCounter viewport(*list.viewport());
  for (auto _ : state) {
    QStringList lines;
    lines.reserve(255);
    for (int u = 0; u < 255; ++u) {
      lines << QString::number(34.5 * 101.0 / (1.0 + u), 'g', 15) + " unit(s) number " + QString::number(u);
    }
    list.clear();
    list.addItems(lines);
    list.doItemsLayout();  // as its next event would, before it is painted
    list.repaint();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["lines"] = list.count();
  state.counters["paints"] = viewport.paints / iterations;
  state.counters["painted"] = delegate.rows / iterations;
  state.counters["bytes_read"] = 0;
  list.hide();
}
BENCHMARK(BM_PeerQListWidget255Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
