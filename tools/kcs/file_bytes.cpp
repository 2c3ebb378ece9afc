#include "file_bytes.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "files/replacement_file.h"

namespace kuc::kcs {

std::optional<std::vector<std::byte>> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  std::vector<std::byte> bytes(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
  return bytes;
}

bool WriteFileBytes(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  return files::ReplaceFileContents(path.string(), bytes) == 0;
}

}  // namespace kuc::kcs
