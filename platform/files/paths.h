// Windows-form paths ("C:\Program Files\Example\notes.dat") on Linux, mapped as Wine maps them.
//
// The machine's state lives in one prefix folder, named by the product (platform/base/product.h): the
// folder its prefix variable names, else $XDG_DATA_HOME/ and its prefix folder, else ~/.local/share/ and
// its prefix folder ($EXAMPLE_PREFIX, else ~/.local/share/example). Its folder dosdevices/ holds one
// symbolic link per drive, named "c:", "z:" and so on; C: is the prefix's drive_c/ folder and Z: the root
// of the Linux file system, also while their links are not yet made. So on a machine whose prefix is
// /home/ann/.local/share/example:
//
//   C:\Program Files\Example\notes.dat  <->  /home/ann/.local/share/example/drive_c/Program Files/Example/notes.dat
//   Z:\tmp\picture.bmp                  <->  /tmp/picture.bmp
//
// The prefix, drive_c/ and the c: and z: links are made on first use (files/prefix.h). Names match as on
// Windows, without regard to case: when "C:\PROGRAM FILES\Example" does not exist as written but
// drive_c/Program Files/Example does, that is the folder meant. Only a path that does not exist as written
// costs directory reads.
//
// Windows-form paths are Windows-1252 text; Linux paths are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kuc::files {

// The prefix folder (a Linux path, not created here).
std::string PrefixFolder();

// The Linux path of a Windows-form path; nothing for a form this layer does not map (a network path, a
// drive letter that has no link). A path without a drive letter stays relative to the working folder.
// Components that exist under another case are given in their existing case; "." and ".." are taken out
// as Windows takes them out ("C:\a\..\b" is "C:\b").
std::optional<std::string> ToLinuxPath(std::string_view windowsPath);

// The Windows-form path of a Linux path, on the drive whose folder holds it most closely (Z: at worst).
// A relative path is taken from the working folder.
std::string ToWindowsPath(std::string_view linuxPath);

// The running program's full path in Windows form ("C:\Program Files\Example\Writer.exe"), worked out
// once per prefix.
std::string ProgramPath();

// The running program's full path as a Linux path ("/opt/example/tool"), for the tools that name files by
// Linux paths: no drive is looked up.
std::string ProgramLinuxPath();

// The folder part of a Windows-form path, without its last backslash unless that is the drive's root:
// "C:\Example\tool" gives "C:\Example", "C:\tool" gives "C:\".
std::string FolderOf(std::string_view windowsPath);

// A file in a folder: the folder, a backslash only when the folder does not already end in one, then the
// file name. AppendFileName("C:\Example", "notes.dat") and AppendFileName("C:\Example\", "notes.dat")
// both give "C:\Example\notes.dat".
std::string AppendFileName(std::string_view folder, std::string_view fileName);

// The running program's folder with a file name appended, as the programs name their own files.
std::string InProgramFolder(std::string_view fileName);

}  // namespace kuc::files
