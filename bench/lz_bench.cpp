// Expansion of the same 8 MiB program file (the first 8 MiB of the build's Kavrin_UC.exe, compressed by
// kuc-compress), measured in one run: LZCopy between files, against libmspack's SZDD decompressor between
// the same files; the expansion in memory, against a plain memory copy of its output (the limit); and the
// compressor in memory. Files live in /dev/shm where there is one, so that the disk is not measured.
#include <benchmark/benchmark.h>
#include <mspack.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "platform/lz/lz_expand.h"
#include "platform/lz/szdd_compressor.h"
#include "platform/lz/szdd_expander.h"
#include "tests/platform/temporary_prefix.h"

namespace {

namespace fs = std::filesystem;
using namespace kuc::lz;

constexpr std::size_t kProgramSize = 8 * 1024 * 1024;

struct Files {
  kuc::test::TemporaryPrefix prefix;  // so that the Windows-form names touch no real prefix
  fs::path folder;
  std::vector<std::byte> program;
  std::vector<std::byte> compressed;
  std::string compressedPath;

  Files() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "kuc-lz-bench-XXXXXX").string();
    folder = ::mkdtemp(pattern.data()) ? pattern : base.string();
    std::ifstream in(KUC_PROGRAM_FILE, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (program.size() < kProgramSize && !bytes.empty()) {
      const std::size_t count = std::min(bytes.size(), kProgramSize - program.size());
      const auto* begin = reinterpret_cast<const std::byte*>(bytes.data());
      program.insert(program.end(), begin, begin + count);
    }
    compressed = CompressSzdd(program, 'e');
    compressedPath = (folder / "Kavrin_UC.ex_").string();
    std::ofstream(compressedPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(compressed.data()), static_cast<std::streamsize>(compressed.size()));
  }
  ~Files() { fs::remove_all(folder); }
};

Files& TheFiles() {
  static Files files;
  return files;
}

void BM_LZCopyBetweenFiles(benchmark::State& state) {
  Files& files = TheFiles();
  const std::string source = kuc::files::ToWindowsPath(files.compressedPath);
  const std::string destination = kuc::files::ToWindowsPath((files.folder / "Kavrin_UC.exe").string());
  for (auto _ : state) {
    OFSTRUCT in{}, out{};
    const int from = LZOpenFileA(source, in, OF_READ);
    const int to = LZOpenFileA(destination, out, OF_CREATE);
    if (LZCopy(from, to) != static_cast<long>(kProgramSize)) state.SkipWithError("LZCopy failed");
    LZClose(from);
    LZClose(to);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kProgramSize));
}
BENCHMARK(BM_LZCopyBetweenFiles)->Unit(benchmark::kMillisecond);

void BM_LibmspackBetweenFiles(benchmark::State& state) {
  Files& files = TheFiles();
  const std::string destination = (files.folder / "by-libmspack.exe").string();
  msszdd_decompressor* szdd = mspack_create_szdd_decompressor(nullptr);
  for (auto _ : state) {
    if (szdd->decompress(szdd, files.compressedPath.c_str(), destination.c_str()) != MSPACK_ERR_OK) {
      state.SkipWithError("libmspack failed");
    }
  }
  mspack_destroy_szdd_decompressor(szdd);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kProgramSize));
}
BENCHMARK(BM_LibmspackBetweenFiles)->Unit(benchmark::kMillisecond);

// A sink that copies into a buffer of the final size, as a file's page cache takes the bytes.
class BufferSink final : public ByteSink {
 public:
  explicit BufferSink(std::vector<std::byte>& buffer) : buffer_(buffer) {}
  bool Write(std::span<const std::byte> bytes) override {
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    return true;
  }

 private:
  std::vector<std::byte>& buffer_;
  std::size_t used_ = 0;
};

void BM_ExpandInMemory(benchmark::State& state) {
  Files& files = TheFiles();
  std::vector<std::byte> output(kProgramSize);
  for (auto _ : state) {
    BufferSink sink(output);
    benchmark::DoNotOptimize(ExpandBytes(files.compressed, sink));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kProgramSize));
}
BENCHMARK(BM_ExpandInMemory)->Unit(benchmark::kMillisecond);

void BM_MemoryCopy(benchmark::State& state) {
  Files& files = TheFiles();
  std::vector<std::byte> output(kProgramSize);
  for (auto _ : state) {
    std::memcpy(output.data(), files.program.data(), kProgramSize);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kProgramSize));
}
BENCHMARK(BM_MemoryCopy)->Unit(benchmark::kMillisecond);

void BM_CompressInMemory(benchmark::State& state) {
  Files& files = TheFiles();
  for (auto _ : state) benchmark::DoNotOptimize(CompressSzdd(files.program, 'e'));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kProgramSize));
  state.counters["ratio"] = static_cast<double>(files.compressed.size()) / static_cast<double>(kProgramSize);
}
BENCHMARK(BM_CompressInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
