// Binding the SDL functions: by name from the system's library on the
// desktop, to the linked library on the web.
#include "Engine/Platform/SdlLibrary.h"

#if VEXA_HAS_WINDOW
#include "Engine/Platform/SharedLibrary.h"

namespace Engine {

namespace {
std::string Bind(SdlLibrary& functions) {
#if VEXA_WEB
#define VEXA_SDL_BIND(name) functions.name = &::SDL_##name;
  VEXA_SDL_FUNCTIONS(VEXA_SDL_BIND)
#undef VEXA_SDL_BIND
  return {};
#else
  SharedLibrary library = SharedLibrary::Open("libSDL2-2.0.so.0");
#define VEXA_SDL_BIND(name) &&library.Bind("SDL_" #name, functions.name)
  const bool ok = library VEXA_SDL_FUNCTIONS(VEXA_SDL_BIND);
#undef VEXA_SDL_BIND
  return ok ? std::string() : "SDL did not load: " + library.error();
#endif
}

const LoadedFunctions<SdlLibrary>& Loaded() {
  static const LoadedFunctions<SdlLibrary> loaded(Bind);
  return loaded;
}
} // namespace

const SdlLibrary* LoadSdl() { return Loaded().Get(); }

const std::string& SdlLoadError() { return Loaded().error(); }

} // namespace Engine
#endif
