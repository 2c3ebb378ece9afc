/*
 * Builds an installation medium from the installer's file table. Each row's program is looked up
 * by its installed name whatever its case, read whole, and written under its source name. A row
 * without a built file goes into the result's missing list and the rest of the table is still
 * written.
 */
#include "installer/medium_builder.h"

#include <fstream>

#include "files/case_fold.h"
#include "installer/file_table.h"
#include "lz/szdd_compressor.h"

namespace kuc::test {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  // A file that cannot be opened yields an empty string, the same as an empty file.
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

fs::path FindIgnoringCase(const fs::path& folder, const std::string& name) {
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (files::EqualsIgnoringCase(entry.path().filename().string(), name)) return entry.path();
  }
  // An unreadable folder also ends here, because the error code keeps opening it from throwing.
  return {};
}

Medium BuildMedium(const fs::path& programFolder, const fs::path& folder) {
  Medium medium;
  fs::create_directories(folder);
  for (const installer::FileRow& row : installer::kFileTable) {
    const fs::path built = FindIgnoringCase(programFolder, std::string(row.installedName));
    if (built.empty()) {
      medium.missing.emplace_back(row.installedName);
      continue;
    }
    const std::string bytes = ReadBytes(built);
    const fs::path target = folder / std::string(row.sourceName);
    std::ofstream out(target, std::ios::binary);
    // The source name's final underscore alone decides on compression.
    if (row.sourceName.ends_with('_')) {
      const auto compressed = lz::CompressSzdd(std::as_bytes(std::span(bytes.data(), bytes.size())),
                                               row.installedName.back());
      out.write(reinterpret_cast<const char*>(compressed.data()), static_cast<std::streamsize>(compressed.size()));
    } else {
      out << bytes;
    }
    out.close();
    fs::permissions(target, fs::status(built).permissions(), fs::perm_options::replace);
  }
  return medium;
}

}  // namespace kuc::test
