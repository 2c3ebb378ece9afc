// libcurl, as the HTTPS fetch uses it: opened the first time something is fetched, so that a program
// that fetches nothing (until its user asks it to) starts without
// loading it, nor the TLS library it brings.
#pragma once

#include <curl/curl.h>

namespace kuc::net {

struct CurlFunctions {
  decltype(&::curl_easy_init) easyInit;
  decltype(&::curl_easy_setopt) easySetopt;
  decltype(&::curl_easy_getinfo) easyGetinfo;
  decltype(&::curl_easy_cleanup) easyCleanup;
  decltype(&::curl_easy_strerror) easyStrerror;
  decltype(&::curl_multi_init) multiInit;
  decltype(&::curl_multi_add_handle) multiAddHandle;
  decltype(&::curl_multi_remove_handle) multiRemoveHandle;
  decltype(&::curl_multi_perform) multiPerform;
  decltype(&::curl_multi_poll) multiPoll;
  decltype(&::curl_multi_info_read) multiInfoRead;
  decltype(&::curl_multi_cleanup) multiCleanup;
};

// The libcurl the programs were built with, opened at the first call and kept open until the process
// ends; nothing when it cannot be opened, lacks one of the functions, has no TLS or does not start.
const CurlFunctions* Curl();

// The library's file name, for the message that says it could not be opened ("libcurl.so.4").
const char* CurlLibraryName();

}  // namespace kuc::net
