#include "platform/net/curl_library.h"

#include <dlfcn.h>

namespace kuc::net {
namespace {

template <class Function>
bool Find(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::Open(const char* fileName) {
  void* handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return nullptr;
  CurlFunctions functions{};
  decltype(&::curl_global_init) init = nullptr;
  decltype(&::curl_global_cleanup) cleanup = nullptr;
  decltype(&::curl_version_info) version = nullptr;
  const bool complete = Find(handle, "curl_global_init", init) && Find(handle, "curl_global_cleanup", cleanup) &&
                        Find(handle, "curl_version_info", version) &&
                        Find(handle, "curl_easy_init", functions.easyInit) &&
                        Find(handle, "curl_easy_setopt", functions.easySetopt) &&
                        Find(handle, "curl_easy_getinfo", functions.easyGetinfo) &&
                        Find(handle, "curl_easy_cleanup", functions.easyCleanup) &&
                        Find(handle, "curl_easy_strerror", functions.easyStrerror) &&
                        Find(handle, "curl_multi_init", functions.multiInit) &&
                        Find(handle, "curl_multi_add_handle", functions.multiAddHandle) &&
                        Find(handle, "curl_multi_remove_handle", functions.multiRemoveHandle) &&
                        Find(handle, "curl_multi_perform", functions.multiPerform) &&
                        Find(handle, "curl_multi_poll", functions.multiPoll) &&
                        Find(handle, "curl_multi_info_read", functions.multiInfoRead) &&
                        Find(handle, "curl_multi_cleanup", functions.multiCleanup);
  // A library built without TLS could fetch no https:// address at all.
  const curl_version_info_data* about = complete ? version(CURLVERSION_NOW) : nullptr;
  const bool secure = about != nullptr && (about->features & CURL_VERSION_SSL) != 0;
  // The library starts once per process, before any other of its calls.
  if (!secure || init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    dlclose(handle);
    return nullptr;
  }
  return std::unique_ptr<CurlLibrary>(new CurlLibrary(handle, functions, cleanup));
}

CurlLibrary::~CurlLibrary() {
  cleanup_();
  dlclose(handle_);
}

const CurlFunctions* Curl() {
  // Kept to the end of the process, never closed: the TLS library that libcurl brings registers handlers
  // of its own for the process's exit, and in a statically linked program (a command-line tool) closing the libraries
  // from a static object's destructor left those handlers to run into unloaded code.
  static const CurlLibrary* const library = CurlLibrary::Open(KUC_CURL_SONAME).release();
  return library != nullptr ? &library->Functions() : nullptr;
}

const char* CurlLibraryName() { return KUC_CURL_SONAME; }

}  // namespace kuc::net
