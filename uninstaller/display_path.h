// How the uninstaller's progress list shows a file's path: at most 50 characters and a leading "...\"
// where the front was dropped, in lower case.
//
//   C:\Program Files\Kavrin_UC\Kavrin_UC.exe          -> c:\program files\kavrin_uc\kavrin_uc.exe
//   C:\Program Files\Brevane New Media\Kavrin Unit Converter\datafile.kcd
//                                                     -> ...\kavrin unit converter\datafile.kcd
#pragma once

#include <string>
#include <string_view>

namespace kuc::uninstaller {

std::string DisplayPath(std::string_view path);

}  // namespace kuc::uninstaller
