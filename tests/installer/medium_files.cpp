/*
 * Splits each row at its first two tabs and maps the first field to the third, dropping the middle
 * one; an unreadable list gives an empty map.
 */
#include "tests/installer/medium_files.h"

#include <fstream>

namespace kuc::test {

namespace fs = std::filesystem;

std::map<std::string, fs::path> MediumBuildFiles(const fs::path& rows) {
  std::ifstream in(rows);
  std::map<std::string, fs::path> files;
  std::string name, how, file;
  while (std::getline(in, name, '\t') && std::getline(in, how, '\t') && std::getline(in, file)) files[name] = file;
  return files;
}

}  // namespace kuc::test
