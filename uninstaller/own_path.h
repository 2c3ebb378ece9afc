// Whether the uninstaller's own path, in Windows form, names the uninstaller. A Linux folder name that
// Windows-1252 lacks comes back from the drive mapping with '?' in its place ("Kavrinń" as "Kavrin?"),
// which may be the name of another folder: the phases and the removal script would then delete files
// there instead.
#pragma once

#include <string>

namespace kuc::uninstaller {

// True when `windowsPath`, mapped back to Linux, is the file at `linuxPath` (the same file, not just an
// equal name).
bool NamesFile(const std::string& windowsPath, const std::string& linuxPath);

}  // namespace kuc::uninstaller
