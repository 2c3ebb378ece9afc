// A shared library opened by its file name when a program first needs it, rather than linked in and
// loaded at every start: the TLS fetch's libcurl, the update signatures' libsodium.
//
//   std::optional<SharedLibrary> library = SharedLibrary::Open("libsodium.so.23");
//   decltype(&::sodium_init) init = nullptr;
//   if (library && library->Find("sodium_init", init)) init();
//
// The library is closed with the object.
#pragma once

#include <optional>

namespace kuc::base {

class SharedLibrary {
 public:
  // Nothing when no library of that name can be loaded.
  static std::optional<SharedLibrary> Open(const char* fileName);
  ~SharedLibrary();
  SharedLibrary(SharedLibrary&& other) noexcept;
  SharedLibrary& operator=(SharedLibrary&&) = delete;
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The library's function of that name into function; false when it has none.
  template <class Function>
  bool Find(const char* name, Function& function) const {
    function = reinterpret_cast<Function>(Symbol(name));
    return function != nullptr;
  }

 private:
  explicit SharedLibrary(void* handle) : handle_(handle) {}
  void* Symbol(const char* name) const;

  void* handle_;
};

}  // namespace kuc::base
