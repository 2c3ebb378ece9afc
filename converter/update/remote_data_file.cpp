/*
 * Turns a RemoteDataFile into its bytes and back. The encoder adds up the size first, because
 * FileSize goes out ahead of the strings and the payload it covers. The decoder settles length,
 * magic and FileSize before it walks the strings, and takes what follows them as payload. Each
 * direction has its own table of the strings, and the two must keep the same order.
 */
#include "converter/update/remote_data_file.h"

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
    // The length is written as a single byte: 256 would be cast to 0, and a reader would take the
    // text itself for the next strings.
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
  // Lowest byte first: a size of 300 (0x12C) is written as 2C 01 00 00.
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::byte>((fileSize >> shift) & 0xFF));
  for (const auto& [name, text] : strings) {
    bytes.push_back(static_cast<std::byte>(text->size()));
    append(text->data(), text->size());
  }
  append(file.payload.data(), file.payload.size());
  return bytes;
}

std::string_view Describe(RemoteFileProblem problem) {
  switch (problem) {
    case RemoteFileProblem::TooShort: return "the file is 30 bytes or shorter";
    case RemoteFileProblem::BadMagic: return "the file does not begin with \"RemotKUnitConv1a\"";
    case RemoteFileProblem::WrongFileSize: return "the file's FileSize is not its size";
    case RemoteFileProblem::StringPastEnd: return "a string runs past the end of the file";
  }
  return "the file is not a remote data file";
}

Result<RemoteDataFile, RemoteFileProblem> DecodeRemoteDataFile(std::span<const std::byte> bytes) {
  // Must come first: the magic comparison and the FileSize loop read the first 20 bytes with no
  // bounds check of their own.
  if (bytes.size() <= kRemoteTooShort) return Fail(RemoteFileProblem::TooShort);
  if (std::memcmp(bytes.data(), kRemoteMagic.data(), kRemoteMagic.size()) != 0) {
    return Fail(RemoteFileProblem::BadMagic);
  }
  std::uint32_t fileSize = 0;
  for (int i = 3; i >= 0; --i) {
    fileSize = (fileSize << 8) | std::to_integer<std::uint32_t>(bytes[kRemoteFileSizeOffset + i]);
  }
  // Signed on the wire: a negative FileSize matches no body.
  if (static_cast<std::int32_t>(fileSize) < 0 || fileSize != bytes.size()) {
    return Fail(RemoteFileProblem::WrongFileSize);
  }

  RemoteDataFile file;
  std::string* const strings[kRemoteStringCount] = {&file.eMail,     &file.webSiteURL, &file.download1, &file.download2,
                                                    &file.download3, &file.notice,     &file.remark};
  std::size_t at = kRemoteStringsOffset;
  for (std::string* text : strings) {
    // The previous string may have ended exactly at the end. Stopping here also keeps the
    // subtraction below from wrapping round: with 31 bytes and at = 20, 10 bytes follow the length
    // byte, so a length of 10 passes and 11 is refused.
    if (at >= bytes.size()) return Fail(RemoteFileProblem::StringPastEnd);
    const std::size_t length = std::to_integer<std::size_t>(bytes[at]);
    if (length > bytes.size() - at - 1) return Fail(RemoteFileProblem::StringPastEnd);
    text->assign(reinterpret_cast<const char*>(bytes.data() + at + 1), length);
    at += 1 + length;
  }
  file.payload.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end());
  return file;
}

}  // namespace kuc::update
