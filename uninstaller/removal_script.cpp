#include "uninstaller/removal_script.h"

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>

#include "platform/base/random_text.h"
#include "platform/files/file_system.h"
#include "platform/files/linux_file.h"
#include "platform/files/new_file.h"
#include "platform/files/paths.h"
#include "platform/shell/detached_start.h"
#include "platform/shell/own_process.h"

namespace kuc::uninstaller {

// $1 the program folder's name in the current folder ("" at a drive's root), $2 the uninstaller's file
// name, $3 its process id. The process counts as ended when /proc no longer has it, or holds it as a
// zombie (its state, the field after the command name's closing parenthesis, is Z).
const std::string_view kRemovalScript = R"(#!/bin/sh
# Removes the unit converter's uninstaller and its folder once the uninstaller has ended.
# $1: the program folder (empty at a drive's root), $2: the uninstaller's file, $3: its process id.
if [ -n "$1" ]; then
  cd -- "./$1" || exit 1
fi
tries=0
while [ "$tries" -lt 300 ] && [ -r "/proc/$3/stat" ]; do
  state=$(sed 's/.*) //' "/proc/$3/stat" 2>/dev/null | cut -c1)
  [ "$state" = Z ] && break
  sleep 0.2
  tries=$((tries + 1))
done
rm -f -- "./$2"
if [ -n "$1" ]; then
  cd .. || exit 1
  rmdir -- "./$1" 2>/dev/null
fi
rm -f -- "$0"
)";

namespace {

constexpr std::string_view kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kShortPathBuffer = 261;

// The script, created exclusively in the folder (never over a file or a link planted there); its name.
std::optional<std::string> WriteScript(const std::filesystem::path& folder) {
  const std::span<const std::byte> bytes = std::as_bytes(std::span(kRemovalScript));
  for (int attempt = 0; attempt < 16; ++attempt) {
    const std::string name = RandomScriptName();
    const int error = files::CreateNewFile((folder / name).string(), bytes, 0600);
    if (error == EEXIST) continue;
    if (error != 0) return std::nullopt;
    return name;
  }
  return std::nullopt;
}

}  // namespace

std::string RandomScriptName() { return RandomText(kAlphabet, 8) + ".sh"; }

FolderRemoval StartFolderRemoval(const std::string& uninstallerPath) {
  const std::string folder = files::FolderOf(uninstallerPath);  // "C:\Program Files\Kavrin_UC", or "C:\"
  const std::optional<std::string> shortForm = files::ShortPathName(folder);
  if (!shortForm || shortForm->size() >= kShortPathBuffer) return FolderRemoval::NoShortPath;

  // The names as this platform's files carry them: the uninstaller's Linux file, its folder and the
  // folder's parent (at a drive's root the folder itself holds the script, and there is no folder to go).
  const std::optional<std::string> linuxProgram = files::ToLinuxPath(uninstallerPath);
  if (!linuxProgram) return FolderRemoval::NotStarted;
  const std::filesystem::path program(*linuxProgram);
  const bool atDriveRoot = folder.ends_with(":\\");
  const std::filesystem::path parent = atDriveRoot ? program.parent_path() : program.parent_path().parent_path();
  const std::string folderName = atDriveRoot ? std::string() : program.parent_path().filename().string();

  const std::optional<std::string> script = WriteScript(parent);
  if (!script) return FolderRemoval::NotStarted;
  const int started =
      shell::StartDetached({"/bin/sh",
                            {*script, folderName, program.filename().string(), std::to_string(shell::OwnProcessId())},
                            parent.string(),
                            false});
  if (started != 0) {
    files::RemoveFile((parent / *script).string());
    return FolderRemoval::NotStarted;
  }
  return FolderRemoval::Started;
}

}  // namespace kuc::uninstaller
