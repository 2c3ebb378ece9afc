// The check a downloaded conversion data file passes before it may replace datafile.kcd: it must be a
// whole data file that this program can convert with. The header must carry the magic "KUnitConvData"
// and a version no later than "1a"; every announced category and unit record must be in the bytes, whole;
// and the data must be convertible (data/convertible_data.h: factors from 1e-300 to 1e300, finite offsets,
// no empty category, at least one category, a date of the years 1 to 9999). Bytes after the last record
// are allowed, as the readers ignore them. kuc-remote applies the same check to the files it builds and
// checks, so a file the tool passes is one every converter takes.
//
//   CheckPayload(bytes)  // true, or "category \"Length\", unit \"metre\": the factor -1 is not a
//                        //           positive number from 1e-300 to 1e+300"
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "platform/base/result.h"

namespace kuc::update {

// True when the bytes are a usable data file; else what is wrong with them, in plain words.
Result<bool, std::string> CheckPayload(std::span<const std::byte> payload);

}  // namespace kuc::update
