// The peer of the start-up measurement: the smallest Qt Widgets program that shows one window painting
// one label, ending once it is painted (first_paint.h). It prints the peak resident memory.
//
//   qt_window_probe           ends after the first paint
//   qt_window_probe --stay    runs until it is ended, as a program does (settled_window watches it)
#include <QApplication>
#include <QLabel>
#include <cstring>
#include <optional>

#include "bench/startup/first_paint.h"

int main(int argc, char** argv) {
  const bool stay = argc > 1 && std::strcmp(argv[1], "--stay") == 0;
  QApplication application(argc, argv);
  std::optional<kuc::bench::EndAfterFirstPaint> end;
  if (!stay) end.emplace();
  QLabel window("Kavrin Unit Converter");
  window.resize(263, 83);
  window.show();
  return QApplication::exec();
}
