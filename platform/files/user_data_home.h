// The user's data folder of the freedesktop base-directory rules: $XDG_DATA_HOME when it names an
// absolute path, else ~/.local/share (the home from $HOME, else from the user database). A relative or
// empty $XDG_DATA_HOME is passed over, as the rules ask. Not created here.
//
//   XDG_DATA_HOME=/srv/ann/data   ->  /srv/ann/data
//   XDG_DATA_HOME unset, HOME=/home/ann  ->  /home/ann/.local/share
#pragma once

#include <string>
#include <string_view>

namespace kuc::files {

// Any user folder of the base-directory rules: the folder the variable names when it is an absolute
// path, else belowHome below the home. A Linux path, without a trailing slash.
//
//   UserBaseFolder("XDG_CONFIG_HOME", ".config"), the variable unset, HOME=/home/ann  ->  /home/ann/.config
std::string UserBaseFolder(const char* variable, std::string_view belowHome);

// A Linux path, without a trailing slash.
std::string UserDataHome();

// Whether the user may make and replace files in the folder (a Linux path): a folder that does not
// exist, or is not a folder, is not writable.
bool FolderWritable(const std::string& linuxFolder);

}  // namespace kuc::files
