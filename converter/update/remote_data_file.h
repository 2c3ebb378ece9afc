// The remote data file kuc1a.bin, which the data-file update fetches from the maker's download sites: new
// contact and download addresses, a notice for the user, and a new conversion data file. Little-endian;
// strings are one length byte L and then L Windows-1252 characters, with no filler:
//
//   offset 0   Magic "RemotKUnitConv1a" (16)
//   offset 16  FileSize, signed 32-bit: the whole file's size in bytes
//   offset 20  EMail, WebSiteURL, Download1, Download2, Download3, Notice, Remark (1 + L each)
//   then       Payload: datafile.kcd byte for byte, to the end
//
// So a file with seven empty strings and a 4-byte payload is 31 bytes long; the update takes a body of 30
// bytes or fewer for no file at all. The decoder reads nothing beyond the bytes it is given: a length byte
// that promises more characters than are left is a file it refuses, as is a FileSize that is not the
// number of bytes received.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace kuc::update {

inline constexpr std::string_view kRemoteMagic = "RemotKUnitConv1a";
inline constexpr std::size_t kRemoteFileSizeOffset = 16;
inline constexpr std::size_t kRemoteStringsOffset = 20;
inline constexpr std::size_t kRemoteStringCount = 7;
inline constexpr std::size_t kRemoteStringLimit = 255;
// A body of this many bytes or fewer is not a remote data file.
inline constexpr std::size_t kRemoteTooShort = 30;

struct RemoteDataFile {
  std::string eMail;       // stored as "EMail"
  std::string webSiteURL;  // stored as "WebSiteURL"
  std::string download1;   // stored as "Download1"
  std::string download2;
  std::string download3;
  std::string notice;  // shown to the user when longer than one character
  std::string remark;  // not used by the converter
  std::vector<std::byte> payload;
};

// The file's bytes. An error names the string that is longer than 255 bytes, or says that the whole
// does not fit the 32-bit FileSize.
Result<std::vector<std::byte>, std::string> EncodeRemoteDataFile(const RemoteDataFile& file);

// Why bytes are not a remote data file, in the order the update checks them.
enum class RemoteFileProblem {
  TooShort,       // 30 bytes or fewer
  BadMagic,       // the first 16 bytes are not "RemotKUnitConv1a"
  WrongFileSize,  // FileSize differs from the number of bytes
  StringPastEnd,  // a string's length byte runs past the end of the bytes
};

// What the update (and kuc-remote check) says about each problem, in plain words.
std::string_view Describe(RemoteFileProblem problem);

// The file's fields; the payload is everything after the seven strings, possibly nothing.
Result<RemoteDataFile, RemoteFileProblem> DecodeRemoteDataFile(std::span<const std::byte> bytes);

}  // namespace kuc::update
