// A key or signature file of kuc-remote's, read through its reader (update_signature.h).
#pragma once

#include <cstddef>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/result.h"
#include "platform/files/whole_file.h"

namespace kuc::remote {

// A key or signature file through its reader; nothing (the problem said) otherwise. Such a file is a few
// dozen bytes, so no more than a page is read: /dev/zero or a huge file given by mistake is said to be too
// long instead of being read until memory runs out.
inline constexpr std::size_t kLargestKeyFile = 4096;

template <class T>
std::optional<T> ReadKeyMaterial(const std::string& path, const char* what,
                                 kuc::Result<T, std::string> (*reader)(std::span<const std::byte>)) {
  const std::optional<std::vector<std::byte>> bytes = kuc::files::ReadFileStart(path, kLargestKeyFile + 1);
  if (!bytes) {
    std::cerr << "kuc-remote: cannot read " << path << "\n";
    return std::nullopt;
  }
  if (bytes->size() > kLargestKeyFile) {
    std::cerr << "kuc-remote: " << path << ": " << what << " is more than " << kLargestKeyFile << " bytes, not "
              << std::tuple_size_v<decltype(T::bytes)> << "\n";
    return std::nullopt;
  }
  kuc::Result<T, std::string> value = reader(*bytes);
  if (!value) {
    std::cerr << "kuc-remote: " << path << ": " << value.error() << "\n";
    return std::nullopt;
  }
  return std::move(*value);
}

// The bytes of a key or signature, to write.
inline std::span<const std::byte> BytesOf(const auto& array) { return std::as_bytes(std::span(array)); }

}  // namespace kuc::remote
