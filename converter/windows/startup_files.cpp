/*
 * Answers each request from the file held under the same path; another path replaces what is held.
 * The skin pointer handed out leads into this object, so a later Skin call for another path, or
 * the object's end, makes it invalid.
 */
#include "windows/startup_files.h"

namespace kuc::windows {

Result<const files::ByteSource*, std::string> StartupFiles::Skin(const std::string& path) {
  if (!skin_ || skinPath_ != path) {
    Result<files::ReadOnlyFile, std::string> file = files::ReadOnlyFile::Open(path);
    // A failed opening returns before anything is changed, so the earlier skin stays held under
    // its own path.
    if (!file) return Fail(file.error());
    skin_.emplace(std::move(*file));
    skinPath_ = path;
    skinInMemory_.reset();
    skinBytes_.clear();
    if (skin_->Size() <= kSkinHeldInMemory) {
      skinBytes_.resize(static_cast<std::size_t>(skin_->Size()));
      skinBytes_.resize(skin_->ReadAt(0, skinBytes_));
      skinInMemory_.emplace(skinBytes_);
    }
  }
  if (skinInMemory_) return &*skinInMemory_;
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
