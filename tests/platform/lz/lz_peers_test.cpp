// SZDD files against their peers: Debian's mscompress and msexpand (the format's tools) and libmspack.
// Files made by mscompress expand byte for byte through LZCopy; files made by kuc-compress expand byte
// for byte with msexpand, with libmspack and with LZCopy; and kuc-compress's output stays near
// mscompress's in size.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/files/paths.h"
#include "platform/lz/lz_expand.h"
#include "tests/support/file_contents.h"
#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"

namespace kuc::lz {
namespace {

namespace fs = std::filesystem;

struct Sample {
  const char* name;
  std::string bytes;
};

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Text repeating at every distance: words of a dictionary in random order.
std::string RandomWords(std::size_t size) {
  static const char* const kWords[] = {"metre ", "kilogram ", "second ",    "fathom ", "league ",
                                       "ounce ", "furlong ",  "gallon\r\n", "ton ",    "inch "};
  std::mt19937 random(5);
  std::string text;
  while (text.size() < size) text += kWords[random() % std::size(kWords)];
  return text;
}

std::vector<Sample> Samples() {
  return {
      {"empty", ""},
      {"one_byte", "x"},
      {"all_equal", std::string(100'000, 'a')},
      {"random", RandomBytes(200'000, 1)},
      {"random_4096", RandomBytes(4096, 2)},
      {"random_4097", RandomBytes(4097, 3)},
      {"words_4096", RandomWords(8192).substr(0, 4096)},
      {"words_4097", RandomWords(8192).substr(0, 4097)},
      {"text", test::ReadText(KUC_SOURCE_DIR "/product/conversion-data.txt")},
      {"program", test::ReadText(KUC_COMPRESS_TOOL).substr(0, 1024 * 1024)},
  };
}

class LzPeers : public testing::Test {
 protected:
  fs::path Write(const Sample& sample) const {
    const fs::path path = folder_ / sample.name;
    std::ofstream(path, std::ios::binary) << sample.bytes;
    return path;
  }
  // Expands through the library's calls, as the installer does; the bytes written or the error.
  long Expand(const fs::path& from, const fs::path& to) const {
    OFSTRUCT in{}, out{};
    const int source = LZOpenFileA(files::ToWindowsPath(from.string()), in, OF_READ);
    const int destination = LZOpenFileA(files::ToWindowsPath(to.string()), out, OF_CREATE);
    const long written = LZCopy(source, destination);
    LZClose(source);
    LZClose(destination);
    return written;
  }

  const test::TemporaryFolder temporary_{"kuc-lz-peers"};
  const std::filesystem::path folder_ = temporary_.Path();
};

TEST_F(LzPeers, FilesMadeByMscompressExpandByteForByteThroughLZCopy) {
  for (const Sample& sample : Samples()) {
    // mscompress 0.4 writes files shorter than its 18-byte look-ahead wrongly ("x" as a literal 0, an
    // empty file with a stray literal), and its own msexpand reads those wrong bytes back.
    if (sample.bytes.size() < 18) continue;
    const fs::path plain = Write(sample);
    const test::ProcessResult made = test::RunProcess("/usr/bin/mscompress", {plain.string()});
    ASSERT_EQ(made.status, 0) << sample.name << made.err;
    const fs::path expanded = folder_ / (std::string(sample.name) + ".out");
    EXPECT_EQ(Expand(plain.string() + "_", expanded), static_cast<long>(sample.bytes.size())) << sample.name;
    EXPECT_TRUE(test::ReadText(expanded) == sample.bytes) << sample.name;
  }
}

TEST_F(LzPeers, FilesMadeByKucCompressExpandByteForByteWithMsexpandLibmspackAndLZCopy) {
  for (const Sample& sample : Samples()) {
    const fs::path plain = Write(sample);
    const test::ProcessResult made = test::RunProcess(KUC_COMPRESS_TOOL, {"-r", plain.string()});
    ASSERT_EQ(made.status, 0) << sample.name << made.err;
    std::string compressedName = sample.name;
    compressedName.back() = '_';
    const fs::path compressed = folder_ / compressedName;
    const std::string compressedBytes = test::ReadText(compressed);

    // msexpand reads the file as its standard input (it names its own outputs when given names).
    const test::ProcessResult msexpand =
        test::RunProcess("/bin/sh", {"-c", "exec /usr/bin/msexpand < \"$1\"", "sh", compressed.string()});
    EXPECT_EQ(msexpand.status, 0) << sample.name << msexpand.err;
    EXPECT_TRUE(msexpand.out == sample.bytes) << sample.name << ": msexpand";

    const fs::path byMspack = folder_ / (std::string(sample.name) + ".mspack");
    const test::ProcessResult mspack = test::RunProcess(MSPACK_EXPAND, {compressed.string(), byMspack.string()});
    EXPECT_EQ(mspack.status, 0) << sample.name << mspack.err;
    EXPECT_TRUE(test::ReadText(byMspack) == sample.bytes) << sample.name << ": libmspack";

    const fs::path byLibrary = folder_ / (std::string(sample.name) + ".lz");
    EXPECT_EQ(Expand(compressed, byLibrary), static_cast<long>(sample.bytes.size())) << sample.name;
    EXPECT_TRUE(test::ReadText(byLibrary) == sample.bytes) << sample.name << ": LZCopy";

    // The header keeps the character the name lost, as the format's tools restore it.
    ASSERT_GE(compressedBytes.size(), 14u);
    EXPECT_EQ(compressedBytes[9], std::string(sample.name).back()) << sample.name;
  }
}

TEST_F(LzPeers, KucCompressIsNoMoreThanTwoPercentLargerThanMscompress) {
  for (const Sample& sample : Samples()) {
    const fs::path plain = Write(sample);
    ASSERT_EQ(test::RunProcess("/usr/bin/mscompress", {plain.string()}).status, 0);
    const fs::path ours = folder_ / (std::string(sample.name) + ".kuc");
    ASSERT_EQ(test::RunProcess(KUC_COMPRESS_TOOL, {plain.string(), ours.string()}).status, 0);
    const auto peer = static_cast<double>(fs::file_size(plain.string() + "_"));
    EXPECT_LE(static_cast<double>(fs::file_size(ours)), peer * 1.02 + 16) << sample.name;
  }
}

TEST_F(LzPeers, KucCompressExpandsThroughTheLibraryAndReportsItsErrors) {
  const Sample sample{"Register.txt", RandomWords(10'000)};
  const fs::path plain = Write(sample);
  ASSERT_EQ(test::RunProcess(KUC_COMPRESS_TOOL, {"-r", plain.string()}).status, 0);
  const fs::path back = folder_ / "back.txt";
  const test::ProcessResult expanded =
      test::RunProcess(KUC_COMPRESS_TOOL, {"-d", (folder_ / "Register.tx_").string(), back.string()});
  EXPECT_EQ(expanded.status, 0) << expanded.err;
  EXPECT_TRUE(test::ReadText(back) == sample.bytes);

  std::string damaged = test::ReadText(folder_ / "Register.tx_");
  damaged.resize(damaged.size() / 2);
  std::ofstream(folder_ / "damaged.tx_", std::ios::binary) << damaged;
  const test::ProcessResult refused =
      test::RunProcess(KUC_COMPRESS_TOOL, {"-d", (folder_ / "damaged.tx_").string(), back.string()});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("error -3"), std::string::npos) << refused.err;
  EXPECT_TRUE(test::ReadText(back) == sample.bytes);  // the earlier file is left as it was

  EXPECT_EQ(test::RunProcess(KUC_COMPRESS_TOOL, {"-d", (folder_ / "missing").string(), back.string()}).status, 2);
  EXPECT_EQ(test::RunProcess(KUC_COMPRESS_TOOL, {"-x"}).status, 1);
}

// A symbolic link at the destination is replaced by the expanded file, as the installer's expansion
// replaces one; the file it pointed to is not written. A linked folder is still where the file goes.
TEST_F(LzPeers, KucCompressReplacesALinkAtItsDestination) {
  const Sample sample{"Register.txt", RandomWords(1'000)};
  const fs::path plain = Write(sample);
  ASSERT_EQ(test::RunProcess(KUC_COMPRESS_TOOL, {"-r", plain.string()}).status, 0);
  std::ofstream(folder_ / "victim", std::ios::binary) << "untouched";
  fs::create_symlink(folder_ / "victim", folder_ / "linked.txt");
  fs::create_directory(folder_ / "real");
  fs::create_directory_symlink(folder_ / "real", folder_ / "folder");
  for (const fs::path& destination : {folder_ / "linked.txt", folder_ / "folder" / "in.txt"}) {
    const test::ProcessResult expanded =
        test::RunProcess(KUC_COMPRESS_TOOL, {"-d", (folder_ / "Register.tx_").string(), destination.string()});
    ASSERT_EQ(expanded.status, 0) << expanded.err;
  }
  EXPECT_FALSE(fs::is_symlink(folder_ / "linked.txt"));
  EXPECT_TRUE(test::ReadText(folder_ / "linked.txt") == sample.bytes);
  EXPECT_EQ(test::ReadText(folder_ / "victim"), "untouched");
  EXPECT_TRUE(test::ReadText(folder_ / "real" / "in.txt") == sample.bytes);
}

}  // namespace
}  // namespace kuc::lz
