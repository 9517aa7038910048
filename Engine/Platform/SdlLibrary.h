// The SDL functions the window, its input and the audio use. On the desktop
// the SDL library is loaded when one of them first needs it rather than
// linked, so a headless run never loads it nor the display, input and sound
// libraries it brings; the web build links SDL and binds it directly.
#pragma once
#if VEXA_HAS_WINDOW
#include <SDL.h>

#include <string>

namespace Engine {

#define VEXA_SDL_FUNCTIONS(X)                                                                                         \
  X(InitSubSystem) X(QuitSubSystem) X(GetError) X(SetHint) X(ResetHint) X(GetCurrentVideoDriver) X(CreateWindow)      \
  X(DestroyWindow) X(GetWindowSize) X(GetWindowID) X(GetWindowDisplayIndex) X(GetDisplayDPI) X(GL_ResetAttributes)    \
  X(GL_SetAttribute) X(GL_CreateContext) X(GL_DeleteContext) X(GL_GetDrawableSize) X(GL_SetSwapInterval)             \
  X(GL_SwapWindow) X(StartTextInput) X(PollEvent) X(WaitEventTimeout) X(GetClipboardText) X(SetClipboardText)        \
  X(free) X(AudioInit) X(GetCurrentAudioDriver) X(RWFromFile)

// SDL_<name> as the member <name>, e.g. Sdl().CreateWindow(...).
struct SdlLibrary {
#define VEXA_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
  VEXA_SDL_FUNCTIONS(VEXA_SDL_MEMBER)
#undef VEXA_SDL_MEMBER
};

// The functions, loaded on the first call; null when the library or one of
// its functions is missing (SdlLoadError() then says why).
const SdlLibrary* LoadSdl();
const std::string& SdlLoadError();
// The loaded functions, for code that runs only after LoadSdl succeeded.
inline const SdlLibrary& Sdl() { return *LoadSdl(); }

} // namespace Engine
#endif
