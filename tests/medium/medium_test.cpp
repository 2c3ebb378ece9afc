// The installation medium as make medium leaves it: every file of the installer's table that this build
// makes is on it under its name there, compressed except the licence (and the maker's key for signed
// updates, in a build that ships one), and expands through the LZ
// library to the build's file byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "platform/lz/lz_expand.h"
#include "tests/support/file_contents.h"
#include "tests/support/temporary_folder.h"

namespace kuc::lz {
namespace {

namespace fs = std::filesystem;

struct Row {
  std::string name;  // on the medium
  bool compressed;
  fs::path file;  // of the build
};

std::vector<Row> MediumRows() {
  std::ifstream in(KUC_MEDIUM_FILES);
  std::vector<Row> rows;
  std::string name, how, file;
  while (std::getline(in, name, '\t') && std::getline(in, how, '\t') && std::getline(in, file)) {
    rows.push_back({name, how == "compress", file});
  }
  return rows;
}

TEST(Medium, HoldsTheTablesFilesUnderTheirNamesThere) {
  const std::vector<Row> rows = MediumRows();
  std::vector<std::string> names;
  for (const Row& row : rows) names.push_back(row.name);
  const std::vector<std::string> converterFiles = {"Kavrin_UC.hl_", "Kavrin_UC.ex_",  "License.txt",
                                                   "Register.tx_",  "Default.kc_",    "Datafile.kc_",
                                                   "night.kc_",     "default@2x.kc_", "night@2x.kc_"};
  for (const std::string& name : converterFiles) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  for (const Row& row : rows) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(KUC_MEDIUM_DIR) / row.name)) << row.name;
    const bool plain = row.name == "License.txt" || row.name == "install.exe" || row.name == "update.pub";
    EXPECT_EQ(row.compressed, !plain) << row.name;
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(KUC_MEDIUM_DIR)) {
    const std::string name = entry.path().filename().string();
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << "stray file on the medium: " << name;
  }
}

TEST(Medium, EveryFileExpandsToTheBuildsFileByteForByte) {
  const test::TemporaryFolder expandedFiles("kuc-medium");
  const fs::path& folder = expandedFiles.Path();
  for (const Row& row : MediumRows()) {
    const fs::path source = fs::path(KUC_MEDIUM_DIR) / row.name;
    const std::string stored = test::ReadText(source);
    EXPECT_EQ(stored.starts_with("SZDD\x88\xF0\x27\x33"), row.compressed) << row.name;

    const fs::path expanded = folder / row.file.filename();
    OFSTRUCT in{}, out{};
    const int from = LZOpenFileA(files::ToWindowsPath(source.string()), in, OF_READ);
    const int to = LZOpenFileA(files::ToWindowsPath(expanded.string()), out, OF_CREATE);
    const long written = LZCopy(from, to);
    LZClose(from);
    LZClose(to);
    const std::string original = test::ReadText(row.file);
    EXPECT_EQ(written, static_cast<long>(original.size())) << row.name;
    EXPECT_TRUE(test::ReadText(expanded) == original) << row.name;
    // A program comes off the medium executable.
    const bool program = row.name.ends_with(".ex_") || row.name == "install.exe";
    EXPECT_EQ((fs::status(expanded).permissions() & fs::perms::owner_exec) != fs::perms::none, program) << row.name;
  }
}

}  // namespace
}  // namespace kuc::lz
