// The work of kcs build and kcs dump, apart from the command line, so that tests run it in process.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace kuc::kcs {

// The name dump gives the manifest it writes.
inline constexpr const char* kDumpManifestName = "manifest.txt";

// The skin file of a manifest: its pictures are read relative to the manifest's folder and converted,
// the backgrounds checked against their windows' sizes. An error reads "FILE:LINE: message".
Result<std::vector<std::byte>, std::string> BuildSkin(const std::filesystem::path& manifestPath);

struct DumpReport {
  std::vector<std::string> files;     // the file names written into the folder, the manifest last
  std::vector<std::string> warnings;  // what a rebuild will not give back as it was
};

// Writes a skin file's pictures and its manifest (kDumpManifestName) into the folder, which is made
// when missing. A picture is written as <window>-<control>.png, or .bmp when a PNG would not give back
// the same bytes. When the file holds bytes that no field describes (reserved bytes or filler that are
// not zero, sections in another order or apart, a negative ImageLength, bytes behind the last section),
// the report warns that the rebuilt file will differ.
Result<DumpReport, std::string> DumpSkin(std::span<const std::byte> file, const std::filesystem::path& directory);

}  // namespace kuc::kcs
