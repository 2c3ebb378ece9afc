// A hive's file in the prefix: user.reg holds HKEY_CURRENT_USER, system.reg HKEY_LOCAL_MACHINE.
//
// Several programs use the hives at once (a program, its installer and uninstaller, a registry tool), so:
//   - a reader takes the file as it stands, without a lock: a hive is only ever replaced whole, by rename,
//     so a reader sees the old hive or the new one. A process reads a hive once and then only asks, with
//     one stat, whether the file is still the one it read;
//   - a writer changes the hive under an advisory lock on user.reg.lock (flock), reading the hive afresh
//     under the lock, so no other process's change is lost; it writes the new hive beside the old one,
//     flushes it, renames it over user.reg and flushes the folder (files/replacement_file.h). A writer
//     killed at any instant leaves the old hive or the new one, and the lock goes with the process;
//   - a writer saves nothing the reader would refuse: a hive that would grow past kMaxRegFileSize is not
//     saved (the change fails and says so), and the new text is read back before it replaces the old;
//   - a hive made here has mode 0600 (it may hold a proxy's password); a rewritten one keeps its mode;
//   - a hive with lines that cannot be read (a bad edit by hand) is read as the registry editor imports:
//     those lines are left out, every other key and value is in effect, and the hive is mended under the
//     lock: the file as it was is kept as user.reg.broken-1 (-2, ... when that exists), the good keys and
//     values are saved in its place, and this is reported once (hive_reports.h), naming the file and the
//     first line. A reader checks the [key] lines when it reads a hive and the value lines of a key when
//     it first looks into that key (so that start-up does not check ten thousand values to read three);
//     a writer checks the whole hive before it saves;
//   - a file that is no hive at all (not REGEDIT4, too large) is renamed to user.reg.broken-N, reported,
//     and the programs go on with an empty hive; something that is not a plain file (a folder, a named
//     pipe) is reported and left alone, and never opened in a way that could block.
//
// The parts, a file each: reading a hive and preparing a change (hive_file.cpp), the versions read kept
// (hive_cache.h), the writers' lock (hive_lock.h), the mending of a hive with lines that cannot be read
// (hive_mending.h), and the commit of a change of one hive or both (hive_commit.cpp).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/result.h"
#include "platform/registry/hive_snapshot.h"
#include "platform/registry/hive_tree.h"
#include "platform/registry/key_path.h"
#include "platform/registry/registry_error.h"

namespace kuc::registry {

class HiveFile {
 public:
  // The hive of a root in the current prefix.
  explicit HiveFile(RootKey root);

  RootKey Root() const { return root_; }
  const std::string& Path() const { return path_; }

  // The hive as the file holds it now; an empty hive when there is no file. The error is for a file that
  // cannot be opened or read, or one that could not be parsed and could not be moved aside.
  Result<std::shared_ptr<const HiveSnapshot>, RegistryError> Read() const;

  // Changes the hive: under the lock, edit gets the hive as it stands and answers whether it changed it
  // (or why the change cannot be made); a changed hive is saved (and a hive with lines left out is
  // mended even when the edit changed nothing). Answers whether it was saved.
  using Edit = std::function<Result<bool, RegistryError>(HiveTree&)>;
  Result<bool, RegistryError> Change(const Edit& edit) const;

  // Changes both hives as one, as an import into both does: both are locked (HKEY_CURRENT_USER's first,
  // by every writer, so two such changes cannot wait on each other), both edits run, and both new hives
  // are written beside their files and flushed to disk; only when every edit succeeded and every new file
  // is complete and flushed are they renamed over the hives, one after the other. HKEY_CURRENT_USER's old
  // file keeps a second name until HKEY_LOCAL_MACHINE's rename is done: when that fails, the first is
  // put back as it was and the error says so (or, should even that fail, says which hive holds the
  // change). Answers whether any was saved.
  static Result<bool, RegistryError> ChangeBoth(const Edit& currentUser, const Edit& localMachine);

  // A reader's part of the check: a hive is read key by key (RegFileText::Index), so a line in a key's
  // values that cannot be read shows when that key is first looked up. The reader hands the hive back
  // here, and it is mended as when it is read.
  void Mend(const HiveSnapshot& hive) const;

 private:
  struct Pending;
  static Result<bool, RegistryError> ChangeAll(const std::vector<std::pair<const HiveFile*, const Edit*>>& changes);
  Result<Pending, RegistryError> Prepare(const Edit& edit) const;
  Status KeepAside(const FileIdentity& broken, const RegFileError& fault, bool lockHeld) const;
  Result<std::shared_ptr<const HiveSnapshot>, RegistryError> ReadUnder(bool lockHeld, bool* setAside) const;

  RootKey root_;
  std::string path_;
};

}  // namespace kuc::registry
