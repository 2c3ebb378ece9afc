// An installation medium made from the build's program folder, as the product's medium is made: each
// file of the installer's table compressed (SZDD) under its source name, the licence text stored plain,
// every file keeping its permissions.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kuc::test {

struct Medium {
  std::vector<std::string> missing;  // installed names the program folder does not hold (yet)
};

// Writes the medium into folder from programFolder; names are matched without regard to case.
Medium BuildMedium(const std::filesystem::path& programFolder, const std::filesystem::path& folder);

// The file of that name in folder, in whatever case it was written; empty when there is none.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& folder, const std::string& name);

std::string ReadBytes(const std::filesystem::path& file);

}  // namespace kuc::test
