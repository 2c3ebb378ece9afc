// The three calls that make a replaced file survive a power cut, behind one seam: the replacement writer
// (files/replacement_file.h), which every writer of a file that must not be lost uses, flushes the new
// file to disk, renames it over the target and then flushes the folder, all through the calls in effect.
// They are the system's own unless a test puts a recorder in their place, so a test can see that a
// writer flushes the whole file before it renames it, without pulling the power:
//
//   class Recorder : public DurableCalls { ... };  // notes each call, then makes it
//   Recorder recorder;
//   const ScopedDurableCalls standIn(recorder);
//   ReplaceFileContents("/x/notes.dat", bytes);  // SyncFile(temporary), Rename(temporary, target),
//                                                // SyncFolder("/x")
//
// Each call gives 0 or the errno of its failure.
#pragma once

#include <string>

namespace kuc::files {

class DurableCalls {
 public:
  virtual ~DurableCalls() = default;
  // fsync(2) of an open file.
  virtual int SyncFile(int fd);
  // rename(2), over what is there.
  virtual int Rename(const std::string& from, const std::string& to);
  // fsync(2) of a folder, so that a rename in it survives.
  virtual int SyncFolder(const std::string& folder);
};

// The calls in effect: the system's, or a stand-in's while one lives.
DurableCalls& CurrentDurableCalls();

// Puts calls in the place of the system's for its lifetime (one thread, as the programs run; not nested
// across threads).
class ScopedDurableCalls {
 public:
  explicit ScopedDurableCalls(DurableCalls& calls);
  ~ScopedDurableCalls();
  ScopedDurableCalls(const ScopedDurableCalls&) = delete;
  ScopedDurableCalls& operator=(const ScopedDurableCalls&) = delete;

 private:
  DurableCalls* previous_;
};

}  // namespace kuc::files
