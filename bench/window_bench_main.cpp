// The main of the benchmarks that paint windows: offscreen, with Qt's application made as the programs
// make it.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/ui/application.h"

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  kuc::ui::TApplication::Initialise();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
