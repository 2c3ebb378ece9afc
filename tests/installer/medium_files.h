// The installation medium as make medium leaves it (build/medium/): the build's file behind each file on
// it, from the rows the medium target writes (medium-files.txt).
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace kuc::test {

// Name on the medium ("Kavrin_UC.ex_") to the build's file it was made from.
std::map<std::string, std::filesystem::path> MediumBuildFiles(const std::filesystem::path& rows);

}  // namespace kuc::test
