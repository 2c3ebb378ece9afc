// Painting the converter's controls offscreen: the output window's result list of eleven rows with
// icons, and one glyph button; each beside a peer, Qt's own list and push button painting the same.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <cstdlib>

#include "controls/glyph_button.h"
#include "controls/icon_list.h"
#include "ui/application.h"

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
  // At 13 pixels a line, 139 pixels hold ten whole rows and 9 pixels of an eleventh.
  list.SetLineHeight(13);
  list.SetGlyph(Solid(7, 7, 0xFF2050A0));
  list.SetCaptions(Lines());
  list.SetCol2Pos(112);
  QImage target(231, 139, QImage::Format_RGB32);
  Render(list, target, state);
}
BENCHMARK(BM_ListLabElevenRows)->Unit(benchmark::kMicrosecond);

// Same size, icon and lines as the list above, but Qt's list draws each line as one plain text,
// separators included.
void BM_PeerQListWidgetElevenRows(benchmark::State& state) {
  QListWidget list;
  list.resize(231, 139);
  const QIcon icon(QPixmap::fromImage(Solid(7, 7, 0xFF2050A0).Image()));
  for (const std::string& line : Lines()) list.addItem(new QListWidgetItem(icon, QString::fromStdString(line)));
  QImage target(231, 139, QImage::Format_RGB32);
  Render(list, target, state);
}
BENCHMARK(BM_PeerQListWidgetElevenRows)->Unit(benchmark::kMicrosecond);

void BM_GlyphButton(benchmark::State& state) {
  QWidget parent;
  parent.resize(64, 19);
  controls::TColStyleSpeed button(&parent);
  button.SetNumGlyphs(2);
  // Two glyphs share the 128-pixel bitmap, so each is 64 by 19, the size of the button.
  button.SetGlyph(Solid(128, 19, 0xFFC0C0C0));
  button.SetBounds(0, 0, 64, 19);
  QImage target(64, 19, QImage::Format_RGB32);
  Render(button, target, state);
}
BENCHMARK(BM_GlyphButton)->Unit(benchmark::kMicrosecond);

// The button is never shown; render() paints a hidden widget too.
void BM_PeerQPushButton(benchmark::State& state) {
  QPushButton button("Convert");
  button.resize(64, 19);
  QImage target(64, 19, QImage::Format_RGB32);
  Render(button, target, state);
}
BENCHMARK(BM_PeerQPushButton)->Unit(benchmark::kMicrosecond);

}  // namespace
