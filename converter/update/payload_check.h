// The check a downloaded conversion data file passes before it may replace datafile.kcd: it must be a
// whole data file that this program can convert with. The header must carry the magic "KUnitConvData"
// and a version no later than "1a"; every announced category and unit record must be in the bytes, whole;
// and every unit's factor must be a finite number other than 0 and its offset a finite number, so that
// no later conversion divides by zero. Bytes after the last record are allowed, as the readers ignore them.
//
//   CheckPayload(bytes)  // true, or "category \"Length\", unit \"metre\": the factor is 0 or not a number"
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "base/result.h"

namespace kuc::update {

// True when the bytes are a usable data file; else what is wrong with them, in plain words.
Result<bool, std::string> CheckPayload(std::span<const std::byte> payload);

}  // namespace kuc::update
