// The preferences window with the shipped default skin: its opening (the showing, which reads the skin's
// credits, and the painting), and a change of skin as the user makes it (the credits check, then the
// input, output and preferences windows painted from the new skin and repainted on the screen). Each is
// measured beside its peer in the same run: the painting of one window, the input window, alone.
#include <benchmark/benchmark.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "converter/windows/converter_windows.h"
#include "platform/files/paths.h"
#include "platform/ui/message_box.h"
#include "platform/ui/open_dialog.h"
#include "tests/support/data_file_builder.h"

namespace {

using namespace kuc;
namespace fs = std::filesystem;

// The program folder of the benchmark: the shipped default skin twice (the second under another name,
// to change to), a small data file, and a machine prefix of its own.
class BenchProgram {
 public:
  BenchProgram() : folder_(fs::temp_directory_path() / ("kuc-preferences-bench-" + std::to_string(::getpid()))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "program");
    ::setenv("KUC_PREFIX", (folder_ / "prefix").c_str(), 1);
    fs::copy_file(KUC_SHIPPED_SKIN, folder_ / "program" / "default.kcs");
    fs::copy_file(KUC_SHIPPED_SKIN, folder_ / "program" / "blue.kcs");
    const std::vector<std::byte> data = test::DataFileBytes({{"Length", {test::Unit("metre(s)")}}});
    std::ofstream(folder_ / "program" / "datafile.kcd", std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    state_.programFolder = files::ToWindowsPath((folder_ / "program").string());
    windows_ = std::make_unique<windows::ConverterWindows>(state_);
    windows_->Create();
    windows_->input.Show();
  }
  ~BenchProgram() {
    windows_.reset();
    fs::remove_all(folder_);
  }

  windows::ConverterWindows& Windows() { return *windows_; }
  std::string Skin(const std::string& name) const { return files::AppendFileName(state_.programFolder, name); }

 private:
  fs::path folder_;
  ui::MessageBoxRecorder boxes_;
  windows::ConverterState state_;
  std::unique_ptr<windows::ConverterWindows> windows_;
};

void Paint(QWidget& window, QImage& target) {
  window.render(&target);
  benchmark::DoNotOptimize(target.bits());
}

void BM_PeerPaintInputWindow(benchmark::State& state) {
  BenchProgram program;
  QImage target(263, 83, QImage::Format_RGB32);
  for (auto _ : state) Paint(program.Windows().input, target);
}
BENCHMARK(BM_PeerPaintInputWindow)->Unit(benchmark::kMicrosecond);

void BM_OpenPreferencesWindow(benchmark::State& state) {
  BenchProgram program;
  windows::TPrefForm& preferences = program.Windows().Preferences();
  QImage target(344, 233, QImage::Format_RGB32);
  for (auto _ : state) {
    preferences.Show();  // FormShow: the skin path, the proxy and the credits read from the skin file
    Paint(preferences, target);
    state.PauseTiming();
    preferences.Hide();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OpenPreferencesWindow)->Unit(benchmark::kMicrosecond);

void BM_ChangeSkinRepaintingAllThreeWindows(benchmark::State& state) {
  BenchProgram program;
  windows::ConverterWindows& windows = program.Windows();
  windows.Preferences().Show();
  windows.output.Show();
  ui::OpenDialogRecorder dialogs;
  QImage small(263, 83, QImage::Format_RGB32);
  QImage tall(263, 229, QImage::Format_RGB32);
  QImage wide(344, 233, QImage::Format_RGB32);
  bool blue = false;
  for (auto _ : state) {
    blue = !blue;
    dialogs.answers = {program.Skin(blue ? "blue.kcs" : "default.kcs")};
    windows.Preferences().SkinButtonClick();
    Paint(windows.input, small);
    Paint(windows.output, tall);
    Paint(windows.Preferences(), wide);
  }
}
BENCHMARK(BM_ChangeSkinRepaintingAllThreeWindows)->Unit(benchmark::kMicrosecond);

}  // namespace
