// Loading the mixer library and its functions once, by name.
#include "Engine/Audio/MixerLibrary.h"

#if VEXA_HAS_MIXER
#include "Engine/Platform/SharedLibrary.h"

namespace Engine::Mixer {

namespace {
// Fills the table of mixer functions from the shared library by name, in one all-or-nothing step.
// Loaded() hands Bind to a static LoadedFunctions, and Load and LoadError both read that one
// result, so a failure is remembered rather than tried again. An empty string from Bind means
// success.
std::string Bind(Library& l) {
  SharedLibrary library = SharedLibrary::Open("libSDL2_mixer-2.0.so.0");
  auto Find = [&library](const char* name, auto& function) { return library.Bind(name, function); };
  // The chain stops at the first name not found, so library.error() is read right after that
  // failure. A new member of Library needs its own Find here, or it stays null though Load
  // succeeds.
  const bool ok =
      library && Find("Mix_OpenAudio", l.OpenAudio) && Find("Mix_CloseAudio", l.CloseAudio) &&
      Find("Mix_AllocateChannels", l.AllocateChannels) && Find("Mix_Volume", l.Volume) &&
      Find("Mix_VolumeMusic", l.VolumeMusic) && Find("Mix_LoadWAV_RW", l.LoadWAV_RW) &&
      Find("Mix_FreeChunk", l.FreeChunk) && Find("Mix_LoadMUS", l.LoadMUS) && Find("Mix_FreeMusic", l.FreeMusic) &&
      Find("Mix_GroupAvailable", l.GroupAvailable) && Find("Mix_GroupOldest", l.GroupOldest) &&
      Find("Mix_PlayChannelTimed", l.PlayChannelTimed) && Find("Mix_HaltChannel", l.HaltChannel) &&
      Find("Mix_PlayMusic", l.PlayMusic) && Find("Mix_HaltMusic", l.HaltMusic) &&
      Find("Mix_PlayingMusic", l.PlayingMusic) && Find("Mix_Pause", l.Pause) && Find("Mix_Resume", l.Resume) &&
      Find("Mix_PauseMusic", l.PauseMusic) && Find("Mix_ResumeMusic", l.ResumeMusic);
  return ok ? std::string() : "the mixer library did not load (" + library.error() + ")";
}

const LoadedFunctions<Library>& Loaded() {
  static const LoadedFunctions<Library> loaded(Bind);
  return loaded;
}
} // namespace

const Library* Load() { return Loaded().Get(); }

const std::string& LoadError() { return Loaded().error(); }

} // namespace Engine::Mixer
#endif
