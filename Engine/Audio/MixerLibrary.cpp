// Loading the mixer library and its functions once, by name.
#include "Engine/Audio/MixerLibrary.h"

#if VEXA_HAS_MIXER
namespace Engine::Mixer {

namespace {
template <class F> bool Bind(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  return function != nullptr;
}

bool LoadInto(Library& l) {
  void* library = SDL_LoadObject("libSDL2_mixer-2.0.so.0");
  if (!library) return false;
  const bool all = Bind(library, "Mix_OpenAudio", l.OpenAudio) && Bind(library, "Mix_CloseAudio", l.CloseAudio) &&
                   Bind(library, "Mix_AllocateChannels", l.AllocateChannels) && Bind(library, "Mix_Volume", l.Volume) &&
                   Bind(library, "Mix_VolumeMusic", l.VolumeMusic) && Bind(library, "Mix_LoadWAV_RW", l.LoadWAV_RW) &&
                   Bind(library, "Mix_FreeChunk", l.FreeChunk) && Bind(library, "Mix_LoadMUS", l.LoadMUS) &&
                   Bind(library, "Mix_FreeMusic", l.FreeMusic) && Bind(library, "Mix_GroupAvailable", l.GroupAvailable) &&
                   Bind(library, "Mix_GroupOldest", l.GroupOldest) &&
                   Bind(library, "Mix_PlayChannelTimed", l.PlayChannelTimed) &&
                   Bind(library, "Mix_HaltChannel", l.HaltChannel) && Bind(library, "Mix_PlayMusic", l.PlayMusic) &&
                   Bind(library, "Mix_HaltMusic", l.HaltMusic) && Bind(library, "Mix_PlayingMusic", l.PlayingMusic) &&
                   Bind(library, "Mix_Pause", l.Pause) && Bind(library, "Mix_Resume", l.Resume) &&
                   Bind(library, "Mix_PauseMusic", l.PauseMusic) && Bind(library, "Mix_ResumeMusic", l.ResumeMusic);
  if (!all) SDL_UnloadObject(library);
  return all;
}
} // namespace

const Library* Load() {
  static Library library;
  static const bool loaded = LoadInto(library);
  return loaded ? &library : nullptr;
}

} // namespace Engine::Mixer
#endif
