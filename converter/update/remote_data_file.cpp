#include "update/remote_data_file.h"

#include <array>
#include <cstring>
#include <limits>
#include <utility>

namespace kuc::update {

Result<std::vector<std::byte>, std::string> EncodeRemoteDataFile(const RemoteDataFile& file) {
  const std::array<std::pair<const char*, const std::string*>, kRemoteStringCount> strings = {{
      {"EMail", &file.eMail},
      {"WebSiteURL", &file.webSiteURL},
      {"Download1", &file.download1},
      {"Download2", &file.download2},
      {"Download3", &file.download3},
      {"Notice", &file.notice},
      {"Remark", &file.remark},
  }};
  std::size_t size = kRemoteStringsOffset + file.payload.size();
  for (const auto& [name, text] : strings) {
    if (text->size() > kRemoteStringLimit) return Fail(std::string(name) + " is longer than 255 bytes");
    size += 1 + text->size();
  }
  if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return Fail(std::string("the file would be larger than 2 GB"));
  }

  std::vector<std::byte> bytes;
  bytes.reserve(size);
  const auto append = [&bytes](const void* data, std::size_t count) {
    if (count == 0) return;
    const auto* first = static_cast<const std::byte*>(data);
    bytes.insert(bytes.end(), first, first + count);
  };
  append(kRemoteMagic.data(), kRemoteMagic.size());
  const auto fileSize = static_cast<std::uint32_t>(size);
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::byte>((fileSize >> shift) & 0xFF));
  for (const auto& [name, text] : strings) {
    bytes.push_back(static_cast<std::byte>(text->size()));
    append(text->data(), text->size());
  }
  append(file.payload.data(), file.payload.size());
  return bytes;
}

}  // namespace kuc::update
