// Putting a new conversion data file in place of datafile.kcd without ever leaving a half-written one.
//
// The new bytes go to a temporary file beside the data file, are flushed to disk and renamed over it only
// when complete (files/replacement_file.h): a failed write, a full disk or a power cut leaves the old file
// as it was, and the temporary file is removed on every failure. The file keeps the name it already has on
// disk, as names match without regard to case: replacing "C:\Kavrin\datafile.kcd" when the folder holds
// "DataFile.KCD" rewrites DataFile.KCD, and no second data file appears beside it.
//
// Temporary files of the same naming pattern that an earlier writer, killed before its rename, left beside
// the data file (".datafile.kcd.q3x0c9m2a7zz") are removed first.
//
// A data file that is read-only (no write permission for anyone) is not replaced, as a program that
// rewrites the file in place could not replace it either. Failures carry the platform's file-creation
// message: Cannot create file "C:\Kavrin\datafile.kcd". No space left on device
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "platform/base/result.h"

namespace kuc::update {

// The message of a data file that could not be written, with the system's reason.
std::string CannotCreateFileMessage(const std::string& windowsPath, int error);

// Replaces the file at a Windows-form path with the bytes; true, or the message that says why not.
Result<bool, std::string> ReplaceDataFile(const std::string& windowsPath, std::span<const std::byte> bytes);

// The same for a Linux path (the tools name their files so), the message naming the file as shownPath.
Result<bool, std::string> ReplaceDataFileAt(const std::string& linuxPath, const std::string& shownPath,
                                            std::span<const std::byte> bytes);

}  // namespace kuc::update
