// kuc-compress: makes the compressed files of the installation medium, in the format of Microsoft's
// file compression tool (SZDD), and expands them again through the product's own LZ library.
//
//   kuc-compress IN OUT         compresses IN into OUT
//   kuc-compress -r IN [FOLDER] compresses IN under its name with the last character replaced by "_"
//                               ("Kavrin_UC.exe" -> "Kavrin_UC.ex_"), in FOLDER or beside IN
//   kuc-compress -d IN OUT      expands IN (or copies it, when it is not compressed) into OUT
//
// A compressed file keeps its input's permissions, so a program on the medium stays executable and
// the library marks it executable again when it expands it; when the output's name ends in "_" the
// header keeps the character it replaces. Exit status: 0 success, 1 usage, 2 a file that cannot be
// read, written or expanded (the reason, and for -d the library's error code, on standard error).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/linux_file.h"
#include "platform/files/paths.h"
#include "platform/files/whole_file.h"
#include "platform/lz/lz_expand.h"
#include "platform/lz/szdd_compressor.h"
#include "product/product_description.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUsageError = 1;
constexpr int kFailure = 2;

constexpr const char* kUsage =
    "usage: kuc-compress IN OUT\n"
    "       kuc-compress -r IN [FOLDER]\n"
    "       kuc-compress -d IN OUT\n";

int Compress(const fs::path& in, const fs::path& out) {
  const std::optional<kuc::files::FileStatus> status = kuc::files::StatusOf(in.string());
  if (!status || !status->regular) {
    std::cerr << "kuc-compress: " << in.string() << ": not a file that can be read\n";
    return kFailure;
  }
  if (status->size > kuc::lz::kMaxCompressibleSize) {
    std::cerr << "kuc-compress: " << in.string() << ": larger than the format's 4 GB\n";
    return kFailure;
  }
  const std::optional<std::vector<std::byte>> bytes = kuc::files::ReadWholeFileBytes(in.string());
  if (!bytes) {
    std::cerr << "kuc-compress: " << in.string() << ": cannot be read\n";
    return kFailure;
  }
  const std::string inName = in.filename().string();
  const std::string outName = out.filename().string();
  const char lastCharacter = outName.ends_with('_') && !inName.empty() ? inName.back() : '\0';
  const std::vector<std::byte> compressed = kuc::lz::CompressSzdd(*bytes, lastCharacter);
  if (const int error = kuc::files::WriteWholeFile(out.string(), compressed, status->permissions & 0777); error != 0) {
    std::cerr << "kuc-compress: " << out.string() << ": " << std::strerror(error) << "\n";
    return kFailure;
  }
  return 0;
}

// "Kavrin_UC.exe" -> "Kavrin_UC.ex_".
fs::path RenamedAsCompressed(const fs::path& in, const std::optional<fs::path>& folder) {
  std::string name = in.filename().string();
  name.back() = '_';
  return (folder ? *folder : in.parent_path()) / name;
}

const char* ErrorMeaning(long code) {
  switch (code) {
    case kuc::lz::LZERROR_BADINHANDLE: return "the source cannot be opened";
    case kuc::lz::LZERROR_BADOUTHANDLE: return "the destination cannot be created";
    case kuc::lz::LZERROR_READ: return "the source cannot be read or is damaged";
    case kuc::lz::LZERROR_WRITE: return "the destination cannot be written";
    case kuc::lz::LZERROR_GLOBALLOC: return "not enough memory";
    case kuc::lz::LZERROR_BADVALUE: return "bad open style";
    case kuc::lz::LZERROR_UNKNOWNALG: return "the source is compressed by an unknown method";
    default: return "unknown error";
  }
}

// The Windows form of a destination: its folder resolved (a linked folder is where the file goes), its own
// name kept as given, so that a symbolic link of that name is replaced, never written through.
std::string DestinationPath(const fs::path& out) {
  const fs::path absolute = fs::absolute(out).lexically_normal();
  const std::string folder = kuc::files::ToWindowsPath(absolute.parent_path().string());
  return folder + (folder.ends_with('\\') ? "" : "\\") + absolute.filename().string();
}

int Expand(const fs::path& in, const fs::path& out) {
  using namespace kuc::lz;
  OFSTRUCT sourceInfo{}, destinationInfo{};
  const std::string source = kuc::files::ToWindowsPath(fs::absolute(in).string());
  const std::string destination = DestinationPath(out);
  const int from = LZOpenFileA(source, sourceInfo, OF_READ);
  const int to = from < 0 ? from : LZOpenFileA(destination, destinationInfo, OF_CREATE);
  const long result = to < 0 ? to : LZCopy(from, to);
  LZClose(from);
  LZClose(to);
  if (result >= 0) return 0;
  const bool opening = from < 0 || to < 0;
  const unsigned short windowsError = from < 0 ? sourceInfo.nErrCode : destinationInfo.nErrCode;
  const bool aboutDestination = result == LZERROR_BADOUTHANDLE || result == LZERROR_WRITE;
  std::cerr << "kuc-compress: " << (aboutDestination ? out.string() : in.string()) << ": error " << result << " ("
            << ErrorMeaning(result) << ")";
  if (opening) std::cerr << ", Windows error " << windowsError;
  std::cerr << "\n";
  return kFailure;
}

}  // namespace

int main(int argc, char** argv) {
  kuc::product::Introduce();  // the system layer's names for this product's state, menus and windows
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "-d") return Expand(args[1], args[2]);
  if ((args.size() == 2 || args.size() == 3) && args[0] == "-r" && !fs::path(args[1]).filename().empty()) {
    const std::optional<fs::path> folder = args.size() == 3 ? std::optional<fs::path>(args[2]) : std::nullopt;
    return Compress(args[1], RenamedAsCompressed(args[1], folder));
  }
  if (args.size() == 2 && !args[0].starts_with('-')) return Compress(args[0], args[1]);
  std::cerr << kUsage;
  return kUsageError;
}
