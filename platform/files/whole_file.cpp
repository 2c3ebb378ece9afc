/*
 * Reads files into memory whole, up to a limit or only at their start, and writes whole files. An
 * empty file is a valid empty result, distinct from a failure to open or read. Writing hands new
 * and regular files to ReplaceFileContents and goes straight to anything else that exists.
 */
#include "platform/files/whole_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/files/replacement_file.h"

namespace kuc::files {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return contents;
}

Result<std::string, ReadProblem> ReadWholeFileUpTo(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(ReadProblem{ReadProblem::Kind::CannotRead, errno});
  std::string contents;
  char block[65536];
  while (in) {
    in.read(block, sizeof block);
    // The last, short block puts the stream in a failed state and ends the loop, but gcount still
    // tells how many of its bytes count.
    const auto got = static_cast<std::size_t>(in.gcount());
    // contents never exceeds limit, so the subtraction cannot wrap. With a limit of 100000, a
    // first block of 65536 leaves room for 34464.
    if (got > limit - contents.size()) return Fail(ReadProblem{ReadProblem::Kind::TooLarge, 0});
    contents.append(block, got);
  }
  if (in.bad()) return Fail(ReadProblem{ReadProblem::Kind::CannotRead, errno});
  return contents;
}

std::optional<std::vector<std::byte>> ReadWholeFileBytes(const std::string& path) {
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) return std::nullopt;
  const auto* first = reinterpret_cast<const std::byte*>(text->data());
  return std::vector<std::byte>(first, first + text->size());
}

std::optional<std::vector<std::byte>> ReadFileStart(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::byte> bytes(limit);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(limit));
  // A file shorter than limit sets only the end and fail flags, which are no error here; the
  // resize then trims the unused bytes.
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

int WriteWholeFile(const std::string& path, std::span<const std::byte> bytes, mode_t mode) {
  std::error_code error;
  const bool inPlace = std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error);
  if (!inPlace) return ReplaceFileContents(path, bytes, mode);
  std::ofstream out(path, std::ios::binary);
  if (!out) return errno != 0 ? errno : EIO;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Flushing brings a failure of the buffered writes to light while it can still be returned. EIO
  // stands in when errno is 0, which would read as success.
  return out.flush() ? 0 : (errno != 0 ? errno : EIO);
}

int WriteWholeFile(const std::string& path, std::string_view text, mode_t mode) {
  return WriteWholeFile(path, std::as_bytes(std::span(text.data(), text.size())), mode);
}

}  // namespace kuc::files
