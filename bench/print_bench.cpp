// Printing the order form to a PDF queue of a private CUPS scheduler: from the press of "&Print" to the
// job handed to CUPS, against lp handing the same lines to the same queue as a text file.
#include <benchmark/benchmark.h>

#include <fstream>

#include "ordering/order_form.h"
#include "ordering/order_wizard.h"
#include "tests/support/cups_scheduler.h"
#include "tests/support/process.h"

namespace {

using namespace kuc;

test::CupsScheduler& Scheduler() {
  static test::CupsScheduler scheduler;
  static const bool started = scheduler.Start();
  if (!started) std::abort();
  return scheduler;
}

void BM_PrintButtonToCups(benchmark::State& state) {
  Scheduler();
  ordering::TForm1 wizard;
  wizard.FullName.SetText("Ann Smith");
  wizard.StreetAddress.SetText("1 High Street\nFlat 2");
  wizard.City.SetText("Leeds");
  while (wizard.Notebook1.PageIndex() != ordering::kFinalPage) wizard.NextButClick();
  for (auto _ : state) wizard.NextButClick();
}
BENCHMARK(BM_PrintButtonToCups)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LpSameLines(benchmark::State& state) {
  test::CupsScheduler& scheduler = Scheduler();
  ordering::TForm1 wizard;
  wizard.FullName.SetText("Ann Smith");
  wizard.StreetAddress.SetText("1 High Street\nFlat 2");
  wizard.City.SetText("Leeds");
  while (wizard.Notebook1.PageIndex() != ordering::kFinalPage) wizard.NextButClick();
  const std::string file = (scheduler.Folder() / "form.txt").string();
  {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line :
         ordering::OrderFormLines(wizard.OrderEntries(), ordering::PayeeFor(ordering::Country::UnitedKingdom))) {
      out << line << "\n";
    }
  }
  const std::map<std::string, std::string> environment = {{"CUPS_SERVER", scheduler.Socket()}};
  for (auto _ : state) {
    const test::ProcessResult printed =
        test::RunProcess("/usr/bin/lp", {"-t", "Brevane Media Registration Form", file}, {}, environment);
    if (printed.status != 0) state.SkipWithError(printed.err.c_str());
  }
}
BENCHMARK(BM_LpSameLines)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
