/*
 * Hands paths as strings to the platform's whole-file functions, and turns the writer's status
 * into a flag: zero means the file was replaced.
 */
#include "tools/kcs/file_bytes.h"

#include <system_error>

#include "platform/files/replacement_file.h"
#include "platform/files/whole_file.h"

namespace kuc::kcs {

std::optional<std::vector<std::byte>> ReadFileBytes(const std::filesystem::path& path) {
  return files::ReadWholeFileBytes(path.string());
}

bool WriteFileBytes(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  return files::ReplaceFileContents(path.string(), bytes) == 0;
}

}  // namespace kuc::kcs
