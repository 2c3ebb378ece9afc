// The last step of an uninstallation: the uninstaller cannot delete its own program file while it runs,
// nor the folder that holds it, so it leaves both to a small shell script that runs after it has ended.
//
// The script's text is fixed and holds no name: the folder's name, the uninstaller's file name and the
// uninstaller's process id reach it as arguments, used only quoted. It is written, created exclusively
// under a random name, into the folder's parent, and started there as /bin/sh NAME FOLDER FILE PID,
// detached, never through a command line that a shell reads again. It waits (at most a minute) for the
// uninstaller to end, deletes the uninstaller's file, removes the folder if it is then empty, and deletes
// itself. A product installed at a drive's root has no folder of its own: then only the uninstaller's
// file goes.
#pragma once

#include <string>
#include <string_view>

namespace kuc::uninstaller {

extern const std::string_view kRemovalScript;

enum class FolderRemoval {
  Started,
  NoShortPath,  // the folder's short form could not be had: the error box
  NotStarted,   // the script could not be written or started: said nowhere, as before
};

// For the uninstaller at `uninstallerPath` (Windows form, its own program file).
FolderRemoval StartFolderRemoval(const std::string& uninstallerPath);

// The script's file name: eight letters and digits drawn from the system's random source, then ".sh".
std::string RandomScriptName();

}  // namespace kuc::uninstaller
