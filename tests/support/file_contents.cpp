/*
 * Reads and writes whole files through binary streams, the byte versions going through the text
 * ones. Reading reports no errors and gives back what it got, whereas writing throws.
 */
#include "tests/support/file_contents.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kuc::test {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::byte> ReadBytes(const std::filesystem::path& file) {
  const std::string text = ReadText(file);
  std::vector<std::byte> bytes(text.size());
  // An empty vector's data may be null, which memcpy must not be given even for no bytes.
  if (!text.empty()) std::memcpy(bytes.data(), text.data(), text.size());
  return bytes;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // The stream buffers, so a full disk may show only at the flush.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::byte>& bytes) {
  WriteText(file, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace kuc::test
