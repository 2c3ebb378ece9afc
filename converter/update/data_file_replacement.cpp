#include "converter/update/data_file_replacement.h"

#include <cerrno>
#include <cstring>

#include "converter/data/data_file_place.h"
#include "platform/codepage/cp1252.h"
#include "platform/files/linux_file.h"
#include "platform/files/paths.h"
#include "platform/files/replacement_file.h"

namespace kuc::update {
namespace {

// A writer killed between its write and its rename (a previous update, kcd) leaves its temporary file
// beside the data file; the next replacement takes it away, so such files do not pile up.
void RemoveLeftoversOf(const std::string& target) {
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string_view name[] = {std::string_view(target).substr(slash + 1)};
  files::RemoveLeftoverTemporaryFiles(folder, name);
}

}  // namespace

std::string CannotCreateFileMessage(const std::string& windowsPath, int error) {
  // The system's reason is UTF-8 in a UTF-8 locale; the message is Windows-1252 as every message box text.
  return "Cannot create file \"" + windowsPath + "\". " + codepage::Utf8ToCp1252Lossy(std::strerror(error));
}

Result<bool, std::string> ReplaceDataFile(const std::string& windowsPath, std::span<const std::byte> bytes) {
  const std::optional<std::string> linuxPath = files::ToLinuxPath(windowsPath);
  if (!linuxPath) return Fail(CannotCreateFileMessage(windowsPath, ENOENT));
  return ReplaceDataFileAt(*linuxPath, windowsPath, bytes);
}

Result<bool, std::string> ReplaceDataFileAt(const std::string& target, const std::string& windowsPath,
                                            std::span<const std::byte> bytes) {
  data::MakeFolderForUserCopy(target);
  RemoveLeftoversOf(target);

  mode_t mode = 0644;
  const std::optional<files::FileStatus> existing = files::StatusOf(target);
  const bool replacing = existing.has_value();
  if (replacing) {
    if (!existing->regular) return Fail(CannotCreateFileMessage(windowsPath, EISDIR));
    if (!existing->WritableByAnyone()) return Fail(CannotCreateFileMessage(windowsPath, EACCES));
    mode = existing->permissions;
  }

  Result<files::ReplacementFile, int> file = files::ReplacementFile::Create(target, mode);
  if (!file) return Fail(CannotCreateFileMessage(windowsPath, file.error()));
  if (const int error = file->Write(bytes); error != 0) return Fail(CannotCreateFileMessage(windowsPath, error));
  // The new file keeps the old one's permissions, whatever the umask.
  if (replacing) {
    if (const int error = file->SetMode(mode); error != 0) return Fail(CannotCreateFileMessage(windowsPath, error));
  }
  if (const int error = file->Commit(); error != 0) return Fail(CannotCreateFileMessage(windowsPath, error));
  return true;
}

}  // namespace kuc::update
