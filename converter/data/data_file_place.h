// Which conversion data file is in use, for the converter and kuc alike: the user's own copy when there
// is one, else the program folder's.
//
// A program folder need not be the user's to write (installed as a system package it is
// /usr/lib/kavrin-uc/), so each user may keep a data file, and the skins they add, in their own folder:
//
//   $XDG_DATA_HOME/kavrin-uc/datafile.kcd     (default ~/.local/share/kavrin-uc/datafile.kcd)
//   $XDG_DATA_HOME/kavrin-uc/skins/           the user's skins; the skin dialog starts there
//
// Read: the user's copy whenever anything stands at its name. A copy that cannot be read (no read
// permission, a folder or a link to nothing in its place) is still the one in use: its readers report it
// by its name, and the program folder's file is never read in its place without a word.
// Written (the Download, a rates update): the data file in use; but when that is the program folder's
// and the user cannot write into the program folder, the user's copy instead (its folder made first).
// So on a system-wide installation the first update leaves the shipped file as it is and every later
// read takes the user's; on a folder of the user's own (the product's installer, the build's
// build/Kavrin_UC/) the program folder's file is replaced, as before.
//
// Paths here are Linux paths; data_file.h gives the same choices in Windows form for the windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kuc::data {

inline constexpr std::string_view kDataFileName = "datafile.kcd";
inline constexpr std::string_view kUserFolderName = "kavrin-uc";
inline constexpr std::string_view kUserSkinsFolderName = "skins";

// $XDG_DATA_HOME/kavrin-uc, its datafile.kcd and its skins/ (not created here).
std::string UserDataFolder();
std::string UserDataFile();
std::string UserSkinsFolder();

// Whether the user has a copy of their own: anything at UserDataFile()'s name, readable or not.
bool HasUserDataFile();

// The data file to read, given the program folder (a Linux path).
std::string DataFileInUse(std::string_view programFolder);

// The data file to write, as above. Nothing is made here: a fetch that fails leaves no folder behind.
std::string DataFileToWrite(std::string_view programFolder);

// Called by the writer just before it writes: when the file is the user's copy and its folder is missing,
// the folder is made (mode 0700, as the base-directory rules make a user's data folders); a folder that
// cannot be made is left to the write, which names the file and the reason.
void MakeFolderForUserCopy(std::string_view fileToWrite);

// The folder the skin dialog starts in when it is the user's skins folder: when that folder exists, or
// when the user cannot write into the program folder (the folder is made then). Otherwise nothing, and
// the dialog starts beside the skin in effect.
std::optional<std::string> UserSkinsFolderToOpen(std::string_view programFolder);

}  // namespace kuc::data
