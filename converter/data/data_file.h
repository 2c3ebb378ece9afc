// The conversion data file datafile.kcd: its layout, its records and the errors of its readers.
//
// The file is a 24-byte header, then the category records, each followed directly by its unit records:
//
//   header    "KUnitConvData" (13), version "1a" (2, big-endian), updated (double, 8), category count (1)
//   category  name (length-prefixed, 100), unit count (1), then unit count x 112 bytes of units
//   unit      name (50), pattern (40), factor (double), sub-unit factor (int16), offset (float),
//             MinValue (int32), MaxValue (int32)
//
// Numbers are little-endian, texts Windows-1252. A unit is known everywhere by its record position, the
// byte offset of its unit record from the start of the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuc::data {

inline constexpr std::string_view kMagic = "KUnitConvData";
inline constexpr std::uint16_t kVersion = 0x3161;  // "1a": newer versions are refused, older accepted

inline constexpr std::size_t kHeaderSize = 24;
inline constexpr std::size_t kCategoryCountOffset = 23;
inline constexpr std::size_t kUpdatedOffset = 15;
inline constexpr std::size_t kCategoryNameWidth = 100;
inline constexpr std::size_t kCategoryRecordSize = 101;
inline constexpr std::size_t kUnitNameWidth = 50;
inline constexpr std::size_t kPatternWidth = 40;
inline constexpr std::size_t kUnitRecordSize = 112;
inline constexpr std::size_t kFactorOffset = 90;
inline constexpr std::size_t kSubUnitFactorOffset = 98;
inline constexpr std::size_t kOffsetOffset = 100;
inline constexpr std::size_t kMinValueOffset = 104;
inline constexpr std::size_t kMaxValueOffset = 108;

// Record positions are carried in six decimal digits, so every unit record begins before this byte.
inline constexpr std::uint32_t kPositionLimit = 1'000'000;

struct UnitRecord {
  std::string name;     // may carry the plural marker "(s)" or singular|plural
  std::string pattern;  // placeholders "@", "~" and "#"
  double factor = 1;    // standard numbers in one of this unit
  std::int16_t subUnitFactor = 0;
  float offset = 0;  // this unit's reading when the standard number is 0
  std::int32_t minValue = 0;
  std::int32_t maxValue = 0;

  bool operator==(const UnitRecord&) const = default;
};

struct CategoryRecord {
  std::string name;
  std::vector<UnitRecord> units;

  bool operator==(const CategoryRecord&) const = default;
};

// A whole data file, as the data tools build and dump it.
struct DataFileImage {
  std::uint16_t version = kVersion;
  double updated = 0;  // days since 30 December 1899, fraction = part of the day
  std::vector<CategoryRecord> categories;

  bool operator==(const DataFileImage&) const = default;
};

// One unit as the input window lists it.
struct UnitEntry {
  std::uint32_t position = 0;
  std::string name;
  std::int32_t minValue = 0;
  std::int32_t maxValue = 0;

  bool operator==(const UnitEntry&) const = default;
};

// What a conversion needs: the source unit's factor and offset, and every unit of its category.
struct ConversionSet {
  double sourceFactor = 1;
  float sourceOffset = 0;
  std::vector<UnitRecord> units;
};

enum class ReadError {
  NoDataFile,
  OpenFailed,  // the system's message
  BadMagic,
  LaterVersion,
  Truncated,
  TooFewCategories,
  InvalidNumber,  // a factor of 0, or a factor or offset that is not a finite number
};

struct DataFileError {
  ReadError kind;
  std::string message;  // the text the window shows, Windows-1252

  bool operator==(const DataFileError&) const = default;
};

// The error with its message; OpenFailed takes the system's message as it stands.
DataFileError MakeError(ReadError kind, std::string_view systemMessage = {});

// The data file in use, in Windows form (data_file_place.h says which): the user's own copy when there is
// one, else datafile.kcd in the running program's folder, or in the given one.
std::string DataFilePath();
std::string DataFilePath(std::string_view programFolder);

// The data file an update writes, in Windows form: the one in use, or the user's copy when that is the
// program folder's and the user cannot write into the program folder (data_file_place.h).
std::string DataFileWritePath();
std::string DataFileWritePath(std::string_view programFolder);

}  // namespace kuc::data
