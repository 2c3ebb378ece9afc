/*
 * Keeps the last skin and the last data file asked for, each with its path, and answers again from
 * them until another path is asked for.
 */
#include "converter/windows/startup_files.h"

namespace kuc::windows {

Result<const files::ByteSource*, std::string> StartupFiles::Skin(const std::string& path) {
  if (!skin_ || skinPath_ != path) {
    Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(path);
    if (!file) return Fail(file.error());
    skin_.emplace(std::move(*file));
    skinPath_ = path;
  }
  // Points into skin_: a later call with another path, or the end of this object, invalidates it.
  return &*skin_;
}

Result<files::MemorySource, std::string> StartupFiles::DataFile(const std::string& path) {
  if (!data_ || dataPath_ != path) {
    const Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(path);
    if (!file) return Fail(file.error());
    data_ = data::DataFileSnapshot::Of(*file);
    dataPath_ = path;
  }
  return data_->Source();
}

}  // namespace kuc::windows
