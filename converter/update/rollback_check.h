// The signed update's check against an old file of the maker's served again. A signature proves that the
// maker made a file, not when: whoever stands between a user and a site could hand out last year's
// kuc1a.bin with its valid signature, bringing back old rates and the addresses the maker has since left.
// So, with the maker's key, a file is taken only when its data is no older than the data in use:
//
//   in use: datafile.kcd dated 5 September 2022     signed file's payload dated 1 March 2020   refused
//                                                   dated 5 September 2022 (the same again)    taken
//
// Only a data file that the converter can convert with has a date that counts: a missing, unreadable or
// broken one (whose date may be anything) never keeps an update out.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace kuc::update {

// Whether the payload is dated before the usable data file at the Windows-form path. The payload is one
// that CheckPayload (update/payload_check.h) has passed, a usable data file: only its Updated value is read.
bool OlderThanDataFileInUse(std::span<const std::byte> payload, const std::string& dataFilePath);

}  // namespace kuc::update
