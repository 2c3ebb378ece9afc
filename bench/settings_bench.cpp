// The converter's start-up read of its settings: the settings key opened and its three values read, from
// a hive of 10,000 values that this process has not read yet (as at every start), against two peers in
// the same run: the hive file's own read (open, read, close), and a plain parse of the file into maps
// followed by the same three lookups.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <sstream>
#include <string>

#include "converter/settings/converter_settings.h"
#include "platform/files/case_fold.h"
#include "platform/registry/hive_cache.h"
#include "platform/registry/registry.h"
#include "product_settings/settings_key.h"
#include "tests/platform/temporary_prefix.h"

namespace {

using namespace kuc;

constexpr int kHiveValues = 10'000;
constexpr const char* kProgramFolder = "C:\\Program Files\\Kavrin_UC";

// A hive of 10,000 values: 7 in the settings key and the rest either spread over 250 other keys
// (spread = true) or all in the settings key itself. The settings key comes last, the worst place.
std::string LargeHive(bool spread) {
  std::string text = "REGEDIT4\r\n\r\n";
  const int others = kHiveValues - 7;
  auto value = [](int v) {
    const std::string name = "\"Value" + std::to_string(v) + "\"=";
    if (v % 4 == 3) return name + "dword:0000" + std::to_string(1000 + v % 9000) + "\r\n";
    return name + "\"C:\\\\Program Files\\\\Vendor\\\\Product\\\\file" + std::to_string(v) + ".dat\"\r\n";
  };
  if (spread) {
    for (int k = 0; k < 250; ++k) {
      text += "[HKEY_CURRENT_USER\\Software\\Vendor" + std::to_string(k) + "\\Product\\Settings]\r\n";
      for (int v = k * others / 250; v < (k + 1) * others / 250; ++v) text += value(v);
      text += "\r\n";
    }
  }
  text += "[HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert]\r\n";
  if (!spread) {
    for (int v = 0; v < others; ++v) text += value(v);
  }
  text +=
      "\"EMail\"=\"sales@kavrin.example\"\r\n"
      "\"WebSiteURL\"=\"http://www.kavrin.example/\"\r\n"
      "\"Download1\"=\"http://www.kavrin.example/system/kuc1a.bin\"\r\n"
      "\"Download2\"=\"http://mirror1.kavrin.example/system/kuc1a.bin\"\r\n"
      "\"Download3\"=\"http://mirror2.kavrin.example/system/kuc1a.bin\"\r\n"
      "\"SkinName\"=\"C:\\\\Program Files\\\\Kavrin_UC\\\\default.kcs\"\r\n"
      "\"Proxy\"=\"\"\r\n\r\n";
  return text;
}

// One prefix for the whole run, with the hive and the default skin in place.
class Machine {
 public:
  static Machine& With(bool spread) {
    static Machine machine;
    if (machine.spread_ != static_cast<int>(spread)) {
      machine.prefix_.Write("user.reg", LargeHive(spread));
      machine.spread_ = spread;
    }
    return machine;
  }
  std::string Hive() const { return prefix_.UserHive(); }

 private:
  Machine() { prefix_.Write("drive_c/Program Files/Kavrin_UC/default.kcs", "skin"); }
  test::TemporaryPrefix prefix_;
  int spread_ = -1;
};

void BM_StartupSettings(benchmark::State& state) {
  Machine::With(state.range(0) != 0);
  for (auto _ : state) {
    registry::ForgetReadHives();  // as a program that starts
    settings::InMemorySettings read = settings::ReadStartupSettings(kProgramFolder);
    benchmark::DoNotOptimize(read);
  }
}
BENCHMARK(BM_StartupSettings)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void OpenAndReadThree() {
  registry::Registry key;
  if (!key.OpenKey(settings::kSettingsKey, false)) std::abort();
  auto skin = key.ReadString(settings::kSkinNameValue);
  auto tray = key.ReadInteger(settings::kMinToTrayValue);  // missing: the default
  auto proxy = key.ReadString(settings::kProxyValue);
  if (!skin || tray || !proxy) std::abort();
  benchmark::DoNotOptimize(skin);
  benchmark::DoNotOptimize(proxy);
}

void BM_OpenKeyAndReadThreeValues(benchmark::State& state) {
  Machine::With(state.range(0) != 0);
  for (auto _ : state) {
    registry::ForgetReadHives();
    OpenAndReadThree();
  }
}
BENCHMARK(BM_OpenKeyAndReadThreeValues)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// The same, in a program that has read the hive before (Cancel, the update, the About window): the
// lookups in a key already indexed, in both shapes, the one-key hive (10,000 values in the settings key)
// included.
void BM_OpenKeyAndReadThreeValuesAgain(benchmark::State& state) {
  Machine::With(state.range(0) != 0);
  OpenAndReadThree();  // the hive read and indexed once, before the timing
  for (auto _ : state) OpenAndReadThree();
}
BENCHMARK(BM_OpenKeyAndReadThreeValuesAgain)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

std::string ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  std::string bytes(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)), '\0');
  if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) std::abort();
  ::close(fd);
  return bytes;
}

// Peer: the hive file's own read.
void BM_HiveFileRead(benchmark::State& state) {
  const std::string hive = Machine::With(state.range(0) != 0).Hive();
  for (auto _ : state) {
    std::string bytes = ReadWholeFile(hive);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_HiveFileRead)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Peer: a plain parse of the file, every section into a map of its values by folded name, then the three
// lookups.
void BM_PlainParseAndReadThreeValues(benchmark::State& state) {
  const std::string hive = Machine::With(state.range(0) != 0).Hive();
  for (auto _ : state) {
    std::istringstream in(ReadWholeFile(hive));
    std::map<std::string, std::map<std::string, std::string>> keys;
    std::map<std::string, std::string>* section = nullptr;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.starts_with('[')) {
        section = &keys[files::FoldCase(line.substr(1, line.size() - 2))];
      } else if (section && line.starts_with('"')) {
        const std::size_t equals = line.find("\"=");
        (*section)[files::FoldCase(line.substr(1, equals - 1))] = line.substr(equals + 2);
      }
    }
    const auto& convert = keys.at(files::FoldCase("HKEY_CURRENT_USER\\Software\\BrevaneNewMedia\\Convert"));
    for (const char* name : {"SkinName", "MintoTray", "Proxy"}) {
      const auto found = convert.find(files::FoldCase(name));
      benchmark::DoNotOptimize(found);
    }
  }
}
BENCHMARK(BM_PlainParseAndReadThreeValues)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// For scale: Save in the preferences window, two values written into the large hive (lock, read, write,
// flush to the disk, rename).
void BM_SaveSettings(benchmark::State& state) {
  Machine::With(true);
  int n = 0;
  for (auto _ : state) {
    auto saved = settings::SaveSettings(kProgramFolder + std::string("\\default.kcs"), "proxy:" + std::to_string(++n));
    if (!saved || !*saved) std::abort();
  }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
