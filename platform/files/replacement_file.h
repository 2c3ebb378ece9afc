// Writing a file that must never be seen half-written: the new contents go to a temporary file beside
// the target (same folder, so the rename cannot cross file systems), are flushed to disk, and are
// renamed over the target only when complete; then the folder is flushed so that the rename itself
// survives a power cut. Until Commit, the target is untouched; a ReplacementFile dropped without
// Commit (an error, a full disk, an exception) removes its temporary file, so no stray file is left
// for an uninstaller to trip over.
//
//   Result<ReplacementFile, int> out = ReplacementFile::Create("/x/notes.dat");
//   if (!out) return ReportErrno(out.error());
//   if (int e = out->Write(bytes); e != 0) return ReportErrno(e);
//   if (int e = out->Commit(); e != 0) return ReportErrno(e);
//
// A writer that goes on using the file it saved (the registry keeps its hive open while it holds the hive
// in memory, so that the inode cannot pass to another file) commits with CommitKeepingOpen instead, and
// gets the file back still open, with its status as it stands after the rename.
//
// Paths are Linux paths; errors are errno values. The temporary name is the target's name, a dot and
// a random suffix, created exclusively (never following a link planted under that name).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "platform/base/result.h"
#include "platform/files/unique_fd.h"

namespace kuc::files {

// The file a commit put in place, still open.
struct CommittedFile {
  UniqueFd fd;
  struct stat status {};  // after the rename, which may change the file's ctime
};

class ReplacementFile {
 public:
  // The new file gets `mode` (before the umask is applied, as open(2) does; 0644 by default).
  static Result<ReplacementFile, int> Create(const std::string& target, mode_t mode = 0644);

  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&& other) noexcept;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();

  // Appends bytes; 0 or the errno of the failed write (EFBIG, ENOSPC, EIO...).
  int Write(std::span<const std::byte> bytes);
  int Write(std::string_view text);
  // Sets the file's mode exactly (ignoring the umask), e.g. 0755 for a program; 0 or errno.
  int SetMode(mode_t mode);
  // Flushes the written bytes to disk now; 0 or errno (the file is kept, and Commit flushes again). A
  // writer that replaces several files as one flushes them all before it renames any.
  int Flush();
  // Flushes, renames over the target and flushes the folder; 0 or errno. After a failure the
  // temporary file is gone and the target is as it was.
  int Commit();
  // Commit, and the renamed file is handed back open (see above).
  Result<CommittedFile, int> CommitKeepingOpen();

  const std::string& TemporaryPath() const { return temporary_; }

 private:
  ReplacementFile(std::string target, std::string temporary, int fd);
  void Discard();

  std::string target_;
  std::string temporary_;
  int fd_ = -1;
};

// Whether a folder entry is the temporary file of a replacement of a file so named: a dot, the name (in
// any case, as the programs' names match), a dot and 12 of the random suffix's letters and digits.
// ".notes.dat.q3x0c9m2a7zz" is one of "Notes.DAT"; ".notes.dat.old" is not.
bool IsTemporaryFileOf(std::string_view entry, std::string_view targetName);

// Removes the temporary files that a writer killed before its rename left in a folder beside any of the
// named files (regular files only: a link or a folder of that pattern stays); how many went. A writer
// that is still running would lose its temporary file, so this is for a program that knows it is the
// only writer of those files (a program's update of its data, an uninstaller).
std::size_t RemoveLeftoverTemporaryFiles(const std::string& folder, std::span<const std::string_view> targetNames);

// The whole of `bytes` as the new contents of `target`; 0 or errno. The target is untouched on failure.
int ReplaceFileContents(const std::string& target, std::span<const std::byte> bytes, mode_t mode = 0644);
int ReplaceFileContents(const std::string& target, std::string_view text, mode_t mode = 0644);

}  // namespace kuc::files
