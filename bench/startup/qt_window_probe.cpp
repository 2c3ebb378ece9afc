// The peer of the start-up measurement: the smallest Qt Widgets program that shows one window painting
// one label, ending once it is painted (first_paint.h). It prints the peak resident memory.
#include <QApplication>
#include <QLabel>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const kuc::bench::EndAfterFirstPaint end;
  QLabel window("Kavrin Unit Converter");
  window.resize(263, 83);
  window.show();
  return QApplication::exec();
}
