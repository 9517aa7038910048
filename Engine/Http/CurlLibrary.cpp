// Binding the libcurl functions by name from the system's library, once.
#include "Engine/Http/CurlLibrary.h"

#include "Engine/Platform/SharedLibrary.h"

namespace Engine {

namespace {
// Returns an empty string on success, otherwise the reason for the failure.
std::string Bind(CurlLibrary& functions) {
  SharedLibrary library = SharedLibrary::Open("libcurl.so.4");
#define VEXA_CURL_BIND(name) &&library.Bind("curl_" #name, functions.name)
  // Expands to library && library.Bind(...) && ..., so a failed open or the first missing function
  // stops the chain and library.error() tells about that failure.
  const bool ok = library VEXA_CURL_FUNCTIONS(VEXA_CURL_BIND);
#undef VEXA_CURL_BIND
  if (!ok) return "the HTTP library did not load (" + library.error() + ")";
  if (functions.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return "the HTTP library did not start";
  return {};
}

const LoadedFunctions<CurlLibrary>& Loaded() {
  // Built once, on the first call, so LoadCurl and CurlLoadError read the same object.
  static const LoadedFunctions<CurlLibrary> loaded(Bind);
  return loaded;
}
} // namespace

const CurlLibrary* LoadCurl() { return Loaded().Get(); }

const std::string& CurlLoadError() { return Loaded().error(); }

} // namespace Engine
