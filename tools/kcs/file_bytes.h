// Whole files in and out, for the skin tool.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace kuc::kcs {

std::optional<std::vector<std::byte>> ReadFileBytes(const std::filesystem::path& path);

// Writes beside the target, flushes and renames, so that a failed write never leaves half a file.
bool WriteFileBytes(const std::filesystem::path& path, std::span<const std::byte> bytes);

}  // namespace kuc::kcs
