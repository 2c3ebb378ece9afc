// The end of a start-up measurement: the program ends as soon as its first window has been painted and
// the painting handed to the display, without tearing anything down, so that a whole-process time is
// the time from exec to the last paint of the first window. It prints the peak resident memory first.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace kuc::bench {

inline std::string PeakResidentMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return line;
  }
  return "VmHWM: unknown";
}

// Watches every event of the application for the first paint; once that paint (and every paint the
// same update brings, the child controls' included) is done, the process ends. Qt hands the painting to
// the display at the end of that update (the X server has the picture before the process ends). Work
// the program queued for after its first paint is not counted, as it keeps no one from the window.
class EndAfterFirstPaint final : public QObject {
 public:
  EndAfterFirstPaint() { QApplication::instance()->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QTimer::singleShot(0, [] {
        std::printf("%s\n", PeakResidentMemory().c_str());
        std::fflush(stdout);
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  bool painted_ = false;
};

}  // namespace kuc::bench
