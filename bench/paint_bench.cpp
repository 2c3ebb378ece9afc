// Painting the converter's controls offscreen, each beside a peer painting the same:
//  - the output window's result list, eleven rows of an icon, a unit's name and its value, against Qt's own
//    list showing the same icon and words (one text a row where ours draws the name and the value apart);
//  - a glyph button, which draws its picture, against Qt's label showing the same picture (both copy a
//    64 x 19 picture; a push button would lay out and draw a text instead).
// Each reports what it drew: rows and texts, or picture pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <cstdlib>

#include "bench/counting_delegate.h"
#include "converter/controls/glyph_button.h"
#include "converter/controls/icon_list.h"
#include "converter/controls/icon_list_rules.h"
#include "platform/ui/application.h"

namespace {

using namespace kuc;

// Colours are written as 0xAARRGGBB; the RGB32 format has no use for the alpha byte.
ui::TBitmap Solid(int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return ui::TBitmap(image);
}

std::vector<std::string> Lines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i)
    lines.push_back("centimetres " + std::to_string(i) + "|" + std::to_string(i * 2.54) + "_");
  return lines;
}

// The shared timed loop: controls and peers are painted into an image allocated beforehand, so
// neither setup nor allocating the target is measured. Handing the pixels to DoNotOptimize keeps
// the painting from being discarded.
void Render(QWidget& widget, QImage& target, benchmark::State& state) {
  for (auto _ : state) {
    widget.render(&target);
    benchmark::DoNotOptimize(target.bits());
  }
}

void BM_ListLabElevenRows(benchmark::State& state) {
  QWidget parent;
  parent.resize(231, 139);
  controls::TListLab list(&parent);
  list.SetBounds(0, 0, 231, 139);
  list.SetLineHeight(13);
  list.SetGlyph(Solid(7, 7, 0xFF2050A0));
  list.SetCaptions(Lines());
  list.SetCol2Pos(112);
  QImage target(231, 139, QImage::Format_RGB32);
  Render(list, target, state);
  const int rows = controls::LastDrawnRow(static_cast<int>(Lines().size()), 0, 139, 13) + 1;
  state.counters["rows"] = rows;
  state.counters["texts"] = 2 * rows;  // the name and the value
}
BENCHMARK(BM_ListLabElevenRows)->Unit(benchmark::kMicrosecond);

void BM_PeerQListWidgetElevenRows(benchmark::State& state) {
  QListWidget list;
  list.resize(231, 139);
  const QIcon icon(QPixmap::fromImage(Solid(7, 7, 0xFF2050A0).Image()));
  // The words the list shows: the name, then the value where our second column stands.
  for (const std::string& line : Lines()) {
    const auto columns = controls::SplitRow(line);
    list.addItem(new QListWidgetItem(icon, QString::fromStdString(columns->first + "   " + columns->second)));
  }
  bench::CountingDelegate delegate;
  list.setItemDelegate(&delegate);
  QImage target(231, 139, QImage::Format_RGB32);
  Render(list, target, state);
  const double rows = static_cast<double>(delegate.rows) / static_cast<double>(state.iterations());
  state.counters["rows"] = rows;
  state.counters["texts"] = rows;
}
BENCHMARK(BM_PeerQListWidgetElevenRows)->Unit(benchmark::kMicrosecond);

void BM_GlyphButton(benchmark::State& state) {
  QWidget parent;
  parent.resize(64, 19);
  controls::TColStyleSpeed button(&parent);
  button.SetNumGlyphs(2);
  button.SetGlyph(Solid(128, 19, 0xFFC0C0C0));
  button.SetBounds(0, 0, 64, 19);
  QImage target(64, 19, QImage::Format_RGB32);
  Render(button, target, state);
  state.counters["pixels"] = 64 * 19;
}
BENCHMARK(BM_GlyphButton)->Unit(benchmark::kMicrosecond);

// The same picture's left half (the glyph button's up state) on Qt's label.
void BM_PeerQLabelPicture(benchmark::State& state) {
  QLabel label;
  label.setPixmap(QPixmap::fromImage(Solid(128, 19, 0xFFC0C0C0).Image().copy(0, 0, 64, 19)));
  label.resize(64, 19);
  QImage target(64, 19, QImage::Format_RGB32);
  Render(label, target, state);
  state.counters["pixels"] = label.pixmap().width() * label.pixmap().height();
}
BENCHMARK(BM_PeerQLabelPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
