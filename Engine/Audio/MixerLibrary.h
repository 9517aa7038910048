// The platform's mixer library, loaded when audio first opens rather than
// linked: a program that never plays a sound never loads it or the decoders
// and sound servers it brings. Only Engine/Audio uses it.
#pragma once
// The web build's platform layer has no mixer library: sound is off there.
#if VEXA_HAS_WINDOW && !VEXA_WEB
#define VEXA_HAS_MIXER 1
#include "Engine/Platform/SdlLibrary.h"
#include <SDL_mixer.h>

namespace Engine::Mixer {

struct Library {
  int (*OpenAudio)(int, Uint16, int, int) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*AllocateChannels)(int) = nullptr;
  int (*Volume)(int, int) = nullptr;
  int (*VolumeMusic)(int) = nullptr;
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops*, int) = nullptr;
  void (*FreeChunk)(Mix_Chunk*) = nullptr;
  Mix_Music* (*LoadMUS)(const char*) = nullptr;
  void (*FreeMusic)(Mix_Music*) = nullptr;
  int (*GroupAvailable)(int) = nullptr;
  int (*GroupOldest)(int) = nullptr;
  int (*PlayChannelTimed)(int, Mix_Chunk*, int, int) = nullptr;
  int (*HaltChannel)(int) = nullptr;
  int (*PlayMusic)(Mix_Music*, int) = nullptr;
  int (*HaltMusic)() = nullptr;
  int (*PlayingMusic)() = nullptr;
  void (*Pause)(int) = nullptr;
  void (*Resume)(int) = nullptr;
  void (*PauseMusic)() = nullptr;
  void (*ResumeMusic)() = nullptr;
};

// The library's functions, loaded on the first call; null when the library
// or one of its functions is missing.
const Library* Load();
// Why Load failed; empty after it succeeded.
const std::string& LoadError();

} // namespace Engine::Mixer
#endif
