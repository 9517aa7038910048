// The libcurl functions the HTTP client uses, loaded from the system's
// library when the first request starts rather than linked: a run that
// fetches nothing never loads it nor the TLS, name and authentication
// libraries it brings. Only Engine/Http uses it.
#pragma once
#include <curl/curl.h>

#include <string>

namespace Engine {

#define VEXA_CURL_FUNCTIONS(X)                                                                                        \
  X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror) X(free) X(multi_init)  \
  X(multi_cleanup) X(multi_add_handle) X(multi_remove_handle) X(multi_perform) X(multi_poll) X(multi_info_read)      \
  X(url) X(url_cleanup) X(url_get) X(url_set) X(url_strerror)

// curl_<name> as the member <name>, e.g. Curl().easy_init().
struct CurlLibrary {
#define VEXA_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
  VEXA_CURL_FUNCTIONS(VEXA_CURL_MEMBER)
#undef VEXA_CURL_MEMBER
};

// The functions, loaded (and the library's global set-up run) on the first
// call; null when the library or one of its functions is missing
// (CurlLoadError() then says why).
const CurlLibrary* LoadCurl();
const std::string& CurlLoadError();
// The loaded functions, for code that runs only after LoadCurl succeeded.
inline const CurlLibrary& Curl() { return *LoadCurl(); }

} // namespace Engine
