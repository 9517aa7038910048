// The mixer behind Audio: the platform's audio through its mixer library
// (loaded on the first Open) when the build has the platform layer (not the
// web's), otherwise a closed mixer that plays nothing. The tap and the group
// settings live here for both.
#include "Engine/Audio/Audio.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <array>

#include "Engine/Audio/MixerLibrary.h"

namespace Engine {

namespace {

struct GroupState {
  float volume = 1.0f;
  bool muted = false;
};

#if VEXA_HAS_MIXER
using Chunk = Mix_Chunk;
using Music = Mix_Music;
#else
struct Chunk {};
struct Music {};
#endif

struct MixerState {
  bool open = false;
  bool paused = false;
  int channels = 0;
  std::string driver;
  std::array<GroupState, 2> groups{};
  std::array<Chunk*, Audio::kMaxSounds> sounds{};
  std::array<std::string, Audio::kMaxSounds> paths{};
  int soundCount = 0;
  Music* music = nullptr;
  std::array<PlayedSound, Audio::kTapSize> tap{};
  std::size_t played = 0;
};

MixerState& State() {
  static MixerState mixer;
  return mixer;
}

GroupState& Group(AudioGroup group) { return State().groups[static_cast<std::size_t>(group)]; }

#if VEXA_HAS_MIXER
// Loaded by Open before any other call.
const Mixer::Library& Mix() { return *Mixer::Load(); }

int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

void ApplyMusicVolume() {
  const GroupState& music = Group(AudioGroup::Music);
  Mix().VolumeMusic(music.muted ? 0 : MixVolume(music.volume));
}

bool OpenDriver(const std::string& driver, const AudioOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (!driver.empty() && SDL_AudioInit(driver.c_str()) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  if (Mix().OpenAudio(options.frequency, AUDIO_S16SYS, 2, 1024) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}
#endif

} // namespace

bool Audio::Open(const AudioOptions& options) {
  if (IsOpen()) Close();
#if VEXA_HAS_MIXER
  MixerState& m = State();
  if (!Mixer::Load()) {
    Log::Error(std::string("Audio: the mixer library did not load (") + SDL_GetError() + "); sound is off");
    return false;
  }
  bool opened = OpenDriver(options.driver, options);
  if (!opened && options.driver.empty()) {
    Log::Info(std::string("Audio: no sound device (") + SDL_GetError() + "); playing on the dummy driver");
    opened = OpenDriver("dummy", options);
  }
  if (!opened) {
    Log::Error(std::string("Audio: the mixer did not open: ") + SDL_GetError());
    return false;
  }
  m.open = true;
  m.paused = false;
  m.played = 0;
  m.channels = Mix().AllocateChannels(std::max(1, options.effectChannels));
  const char* name = SDL_GetCurrentAudioDriver();
  m.driver = name ? name : "";
  for (int ch = 0; ch < m.channels; ++ch) Mix().Volume(ch, MIX_MAX_VOLUME);
  ApplyMusicVolume();
  return true;
#else
  (void)options;
  Log::Error("Audio: this build has no mixer; sound is off");
  return false;
#endif
}

void Audio::Close() {
  MixerState& m = State();
  if (!m.open) return;
#if VEXA_HAS_MIXER
  Mix().HaltChannel(-1);
  Mix().HaltMusic();
  if (m.music) Mix().FreeMusic(m.music);
  for (int i = 0; i < m.soundCount; ++i) Mix().FreeChunk(m.sounds[static_cast<std::size_t>(i)]);
  Mix().CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
#endif
  m.music = nullptr;
  m.sounds.fill(nullptr);
  for (auto& path : m.paths) path.clear();
  m.soundCount = 0;
  m.open = false;
  m.paused = false;
  m.driver.clear();
}

bool Audio::IsOpen() { return State().open; }

std::string Audio::DriverName() { return State().driver; }

SoundId Audio::Load(const std::string& path) {
  MixerState& m = State();
  if (!m.open) {
    Log::Error("Audio: " + path + " not loaded: the mixer is closed");
    return kNoSound;
  }
  for (int i = 0; i < m.soundCount; ++i)
    if (m.paths[static_cast<std::size_t>(i)] == path) return i;
  if (m.soundCount >= kMaxSounds) {
    Log::Error("Audio: " + path + " not loaded: all " + std::to_string(kMaxSounds) + " sound slots are taken");
    return kNoSound;
  }
#if VEXA_HAS_MIXER
  Chunk* chunk = Mix().LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
  if (!chunk) {
    Log::Error("Audio: " + path + " not loaded: " + SDL_GetError());
    return kNoSound;
  }
  m.sounds[static_cast<std::size_t>(m.soundCount)] = chunk;
  m.paths[static_cast<std::size_t>(m.soundCount)] = path;
  return m.soundCount++;
#else
  return kNoSound;
#endif
}

void Audio::Play(SoundId sound, float volume) {
  MixerState& m = State();
  if (!m.open || m.paused || sound < 0 || sound >= m.soundCount) return;
  const GroupState& effects = Group(AudioGroup::Effects);
  if (effects.muted) return;
#if VEXA_HAS_MIXER
  int channel = Mix().GroupAvailable(-1);
  if (channel < 0) {
    channel = Mix().GroupOldest(-1);
    if (channel >= 0) Mix().HaltChannel(channel);
  }
  if (channel < 0) return;
  Mix().Volume(channel, MixVolume(std::clamp(volume, 0.0f, 1.0f) * effects.volume));
  if (Mix().PlayChannelTimed(channel, m.sounds[static_cast<std::size_t>(sound)], 0, -1) < 0) return;
#endif
  m.tap[m.played % kTapSize] = {Time::frameCount(), sound, std::clamp(volume, 0.0f, 1.0f)};
  ++m.played;
}

bool Audio::PlayMusic(const std::string& path) {
  MixerState& m = State();
  if (!m.open) {
    Log::Error("Audio: music " + path + " not played: the mixer is closed");
    return false;
  }
#if VEXA_HAS_MIXER
  StopMusic();
  m.music = Mix().LoadMUS(path.c_str());
  if (!m.music) {
    Log::Error("Audio: music " + path + " not loaded: " + SDL_GetError());
    return false;
  }
  ApplyMusicVolume();
  if (Mix().PlayMusic(m.music, -1) != 0) {
    Log::Error("Audio: music " + path + " did not start: " + SDL_GetError());
    return false;
  }
  if (m.paused) Mix().PauseMusic();
  return true;
#else
  return false;
#endif
}

void Audio::StopMusic() {
  MixerState& m = State();
  if (!m.open || !m.music) return;
#if VEXA_HAS_MIXER
  Mix().HaltMusic();
  Mix().FreeMusic(m.music);
#endif
  m.music = nullptr;
}

bool Audio::MusicPlaying() {
#if VEXA_HAS_MIXER
  return State().open && State().music && Mix().PlayingMusic() != 0;
#else
  return false;
#endif
}

void Audio::SetVolume(AudioGroup group, float volume) {
  Group(group).volume = std::clamp(volume, 0.0f, 1.0f);
#if VEXA_HAS_MIXER
  if (group == AudioGroup::Music && State().open) ApplyMusicVolume();
#endif
}

float Audio::Volume(AudioGroup group) { return Group(group).volume; }

void Audio::SetMuted(AudioGroup group, bool muted) {
  Group(group).muted = muted;
#if VEXA_HAS_MIXER
  if (!State().open) return;
  if (group == AudioGroup::Music) ApplyMusicVolume();
  else if (muted) Mix().HaltChannel(-1);
#endif
}

bool Audio::Muted(AudioGroup group) { return Group(group).muted; }

void Audio::SetPaused(bool paused) {
  MixerState& m = State();
  if (!m.open || m.paused == paused) return;
  m.paused = paused;
#if VEXA_HAS_MIXER
  if (paused) {
    Mix().Pause(-1);
    Mix().PauseMusic();
  } else {
    Mix().Resume(-1);
    Mix().ResumeMusic();
  }
#endif
}

bool Audio::Paused() { return State().paused; }

std::vector<PlayedSound> Audio::Played() {
  const MixerState& m = State();
  std::vector<PlayedSound> out;
  const std::size_t first = m.played > kTapSize ? m.played - kTapSize : 0;
  for (std::size_t i = first; i < m.played; ++i) out.push_back(m.tap[i % kTapSize]);
  return out;
}

std::size_t Audio::PlayedCount() { return State().played; }

} // namespace Engine
