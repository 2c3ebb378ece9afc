#include "platform/net/curl_library.h"

#include <memory>

#include "platform/base/shared_library.h"

namespace kuc::net {
namespace {

// One opened copy of the library and its functions.
struct OpenedCurl {
  base::SharedLibrary library;
  CurlFunctions functions;
};

// The library of that file name, opened and started. A library without curl_global_cleanup is not a
// whole libcurl and is refused as well, though the programs never call it (see Curl()).
std::unique_ptr<OpenedCurl> OpenCurl(const char* fileName) {
  std::optional<base::SharedLibrary> library = base::SharedLibrary::Open(fileName);
  if (!library) return nullptr;
  CurlFunctions functions{};
  decltype(&::curl_global_init) init = nullptr;
  decltype(&::curl_global_cleanup) cleanup = nullptr;
  decltype(&::curl_version_info) version = nullptr;
  const bool complete = library->Find("curl_global_init", init) && library->Find("curl_global_cleanup", cleanup) &&
                        library->Find("curl_version_info", version) &&
                        library->Find("curl_easy_init", functions.easyInit) &&
                        library->Find("curl_easy_setopt", functions.easySetopt) &&
                        library->Find("curl_easy_getinfo", functions.easyGetinfo) &&
                        library->Find("curl_easy_cleanup", functions.easyCleanup) &&
                        library->Find("curl_easy_strerror", functions.easyStrerror) &&
                        library->Find("curl_multi_init", functions.multiInit) &&
                        library->Find("curl_multi_add_handle", functions.multiAddHandle) &&
                        library->Find("curl_multi_remove_handle", functions.multiRemoveHandle) &&
                        library->Find("curl_multi_perform", functions.multiPerform) &&
                        library->Find("curl_multi_poll", functions.multiPoll) &&
                        library->Find("curl_multi_info_read", functions.multiInfoRead) &&
                        library->Find("curl_multi_cleanup", functions.multiCleanup);
  // A library built without TLS could fetch no https:// address at all.
  const curl_version_info_data* about = complete ? version(CURLVERSION_NOW) : nullptr;
  const bool secure = about != nullptr && (about->features & CURL_VERSION_SSL) != 0;
  // The library starts once per process, before any other of its calls.
  if (!secure || init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
  return std::unique_ptr<OpenedCurl>(new OpenedCurl{std::move(*library), functions});
}

}  // namespace

const CurlFunctions* Curl() {
  // Kept to the end of the process, never closed: the TLS library that libcurl brings registers handlers
  // of its own for the process's exit, and closing the libraries from a static object's destructor would
  // leave those handlers to run into unloaded code.
  static const OpenedCurl* const library = OpenCurl(KUC_CURL_SONAME).release();
  return library != nullptr ? &library->functions : nullptr;
}

const char* CurlLibraryName() { return KUC_CURL_SONAME; }

}  // namespace kuc::net
