// The peer of the start-up measurement: the smallest Qt Widgets program that shows one window and
// paints it, then ends. It prints the peak resident memory.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel window("Kavrin Unit Converter");
  window.resize(263, 83);
  window.show();
  QApplication::processEvents();
  if (window.grab().toImage().isNull()) return 1;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) std::printf("%s\n", line.c_str());
  }
  return 0;
}
