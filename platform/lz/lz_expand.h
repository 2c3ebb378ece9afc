// The LZ expansion library's calls, as an installer makes them: open a compressed source and a
// destination, copy the one into the other expanding it, close both.
//
//   OFSTRUCT in{}, out{};
//   const int source = LZOpenFileA("D:\\Writer.ex_", in, OF_READ);
//   const int destination = LZOpenFileA("C:\\Program Files\\Example\\Writer.exe", out, OF_CREATE);
//   const long written = LZCopy(source, destination);   // bytes written, or an LZERROR_* code
//   LZClose(source);
//   LZClose(destination);
//
// Sources are files in the format of Microsoft's file compression tool (SZDD, szdd_format.h); a file
// that does not begin with that format's signature is copied through unchanged, as the library does,
// so the uncompressed licence text installs through the same calls.
//
// Names are Windows-form paths, mapped to Linux through the drives (files/paths.h) and matched without
// regard to case. A destination opened with OF_CREATE is written beside its target and put in its place
// only when the copy into it has succeeded (files/replacement_file.h): the rename happens at the end of
// that LZCopy, so that a failure to put the file in place is LZCopy's LZERROR_WRITE rather than lost in
// LZClose. A destination closed without a successful copy leaves the old file, or nothing. The expanded
// file takes the permission bits of its source (as cp does), so a program stays executable.
//
// The handles are the library's own, shared by the whole process and safe to use from several threads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kuc::lz {

// The file-information record LZOpenFileA fills in.
struct OFSTRUCT {
  unsigned char cBytes = 0;      // the record's size on Windows (136)
  unsigned char fFixedDisk = 0;  // 1 when the file is on a fixed (not removable) drive
  unsigned short nErrCode = 0;   // 0, or the Windows error of a failed open (2 file not found, 3 path
                                 // not found, 5 access denied, 112 disk full...)
  std::string szPathName;        // the Windows-form name opened
};

// Open styles: read an existing file, or create (replace) one.
inline constexpr unsigned OF_READ = 0x0000, OF_CREATE = 0x1000;

// The library's published error codes, as LZOpenFileA and LZCopy return them.
inline constexpr int LZERROR_BADINHANDLE = -1,  // the source handle is not an open source; a source
                                                // that cannot be opened
    LZERROR_BADOUTHANDLE = -2,                  // the same for the destination
    LZERROR_READ = -3,        // the source cannot be read, or is damaged: cut short before its length,
                              // or holding more data than its length
    LZERROR_WRITE = -4,       // the destination cannot be written or put in place (disk full...)
    LZERROR_GLOBALLOC = -5,   // not enough memory for the expansion's buffers
    LZERROR_GLOBLOCK = -6,    // (a Windows memory-lock failure; never returned here)
    LZERROR_BADVALUE = -7,    // an open style other than OF_READ and OF_CREATE
    LZERROR_UNKNOWNALG = -8;  // a compressed file of a method other than 'A'

// Opens a Windows-form name for reading (OF_READ) or for creation (OF_CREATE); a handle >= 0, or
// LZERROR_BADINHANDLE (read) / LZERROR_BADOUTHANDLE (create) with info.nErrCode saying why, or
// LZERROR_BADVALUE for another style. Only regular files are read.
int LZOpenFileA(const std::string& windowsName, OFSTRUCT& info, unsigned style);

// Expands the source into the destination; the number of bytes written (0 for an empty file), or a
// negative LZERROR_* code. Each destination takes one copy.
long LZCopy(int source, int destination);

// Closes a handle of either kind; an unknown handle is ignored.
void LZClose(int handle);

// The number of bytes a source will expand to, without expanding it: the length its compressed header
// gives, or the file's own size when it is not compressed; nothing when no regular file can be read
// there. An installer asks it of every file on its medium before the run, for its free-space check.
std::optional<std::uint64_t> LZExpandedSize(const std::string& windowsName);

}  // namespace kuc::lz
