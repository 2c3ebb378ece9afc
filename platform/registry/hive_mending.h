// Mending a hive with lines that cannot be read, as the registry editor imports such a file: the file as it
// was is kept beside it as user.reg.broken-N (the first free N), the lines are left out and the good keys
// and values saved in its place; a file that is no hive at all is moved aside to that name. The messages
// that report it name the file and the first line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/registry/hive_snapshot.h"
#include "platform/registry/reg_file_reader.h"

namespace kuc::registry {

// Moves a hive that cannot be parsed to the first free name path.broken-N, unless the file at path is no
// longer the one that failed (then the name is empty). Gives the new name, or the reason it could not be
// moved.
Result<std::string, std::string> MoveAside(const std::string& path, const FileIdentity& broken);

// Keeps the hive as it was read under the first free name path.broken-N before a mended hive replaces it:
// a second link to the file itself when it is still the one read, else (or where links cannot be made) a
// copy of the bytes read. Gives the name, or why no copy could be kept.
Result<std::string, std::string> KeepCopy(const std::string& path, const FileIdentity& read, std::string_view bytes);

// "line 3: a backslash ..." and, when there are more, how many.
std::string FaultsText(const std::vector<RegFileError>& faults);
// "that line is left out", or "those lines are left out".
std::string LeftOut(const std::vector<RegFileError>& faults);

}  // namespace kuc::registry
