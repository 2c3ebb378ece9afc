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

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kuc::test
