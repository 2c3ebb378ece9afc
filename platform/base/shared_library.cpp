/*
 * Wraps a dlopen handle that has one owner at a time and is closed by it.
 */
#include "platform/base/shared_library.h"

#include <dlfcn.h>

namespace kuc::base {

std::optional<SharedLibrary> SharedLibrary::Open(const char* fileName) {
  // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the opening,
  // not a later call.
  void* handle = ::dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::nullopt;
  return SharedLibrary(handle);
}

SharedLibrary::SharedLibrary(SharedLibrary&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }

SharedLibrary::~SharedLibrary() {
  if (handle_ != nullptr) ::dlclose(handle_);
}

void* SharedLibrary::Symbol(const char* name) const { return ::dlsym(handle_, name); }

}  // namespace kuc::base
