// The mixer behind Audio: the platform's audio through its mixer library
// (loaded on the first Open) when the build has the platform layer (not the
// web's), otherwise a closed mixer that plays nothing; the silent driver keeps
// the mixer's bookkeeping without the platform. The tap and the group
// settings live here for all of them.
#include "Engine/Audio/Audio.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "Engine/Audio/MixerLibrary.h"

namespace Engine {

namespace {

// The public calls share one MixerState, and each takes the closed, the silent or the platform
// route through it. Open picks the route, Load fills sound slots whose index is the id Play takes,
// and Close empties them, so an id does not outlive a Close. Platform calls go through Mix(),
// which dereferences the loaded library, so the open mixer and its driver are checked first. Group
// volumes and mutes lie outside that cycle: they can be set while the mixer is closed, and Close
// and Open leave them alone.
struct GroupState {
  float volume = 1.0f;
  bool muted = false;
};

#if VEXA_HAS_MIXER
using Chunk = Mix_Chunk;
using Music = Mix_Music;
#else
// Empty types let MixerState keep the same fields, with null pointers, when the mixer's header is
// not there.
struct Chunk {};
struct Music {};
#endif

// Slots 0 to soundCount - 1 of sounds and paths belong together; under the silent driver a used
// slot has its path but a null chunk.
struct MixerState {
  bool open = false;
  bool silent = false; // the silent driver: no platform audio behind the mixer
  bool paused = false;
  int channels = 0;
  std::string driver;
  std::array<GroupState, 2> groups{};
  std::array<Chunk*, Audio::kMaxSounds> sounds{};
  std::array<std::string, Audio::kMaxSounds> paths{};
  int soundCount = 0;
  Music* music = nullptr;
  bool musicOn = false; // a track plays (or waits paused); with the platform, `music` holds it
  std::array<PlayedSound, Audio::kTapSize> tap{};
  // Counts the starts since Open, not the entries held, so it runs past kTapSize; played %
  // kTapSize is the next slot written.
  std::size_t played = 0;
};

MixerState& State() {
  static MixerState mixer;
  return mixer;
}

GroupState& Group(AudioGroup group) { return State().groups[static_cast<std::size_t>(group)]; }

#if VEXA_HAS_MIXER
// Whether a call reaches the platform's mixer.
bool Platform() { return State().open && !State().silent; }

// Loaded by Open before any other call.
const Mixer::Library& Mix() { return *Mixer::Load(); }

// Rounds to the mixer's 0..128 scale: 0.3 gives 38.4 + 0.5, cut to 38, and 1.0 gives 128.5, cut to
// 128.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// Muting sends 0 but keeps the stored volume, so the same call brings it back after unmuting.
void ApplyMusicVolume() {
  const GroupState& music = Group(AudioGroup::Music);
  Mix().VolumeMusic(music.muted ? 0 : MixVolume(music.volume));
}

// A failure after InitSubSystem undoes it, so Open can try another driver and Close owes exactly
// one QuitSubSystem.
bool OpenDriver(const std::string& driver, const AudioOptions& options) {
  if (!LoadSdl()) return false;
  if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (!driver.empty() && Sdl().AudioInit(driver.c_str()) != 0) {
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Signed 16-bit stereo with a buffer of 1024 sample frames, about 23 ms at 44100 Hz.
  if (Mix().OpenAudio(options.frequency, AUDIO_S16SYS, 2, 1024) != 0) {
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}
#endif

} // namespace

bool Audio::Open(const AudioOptions& options) {
  if (IsOpen()) Close();
  MixerState& m = State();
  if (options.driver == kSilentDriver) {
    m.open = m.silent = true;
    m.paused = false;
    m.played = 0;
    m.channels = std::max(1, options.effectChannels);
    m.driver = kSilentDriver;
    return true;
  }
#if VEXA_HAS_MIXER
  if (!LoadSdl() || !Mixer::Load()) {
    Log::Error("Audio: " + (LoadSdl() ? Mixer::LoadError() : SdlLoadError()) + "; sound is off");
    return false;
  }
  bool opened = OpenDriver(options.driver, options);
  // Only an empty driver name falls back to the dummy; a driver asked for by name that fails makes
  // Open fail.
  if (!opened && options.driver.empty()) {
    Log::Info(std::string("Audio: no sound device (") + Sdl().GetError() + "); playing on the dummy driver");
    opened = OpenDriver("dummy", options);
  }
  if (!opened) {
    Log::Error(std::string("Audio: the mixer did not open: ") + Sdl().GetError());
    return false;
  }
  m.open = true;
  m.paused = false;
  m.played = 0;
  // The floor of 1 matters: AllocateChannels(0) frees the channels and a negative count only
  // queries. The count it returns is the one kept.
  m.channels = Mix().AllocateChannels(std::max(1, options.effectChannels));
  const char* name = Sdl().GetCurrentAudioDriver();
  m.driver = name ? name : "";
  for (int ch = 0; ch < m.channels; ++ch) Mix().Volume(ch, MIX_MAX_VOLUME);
  // The music group may have been set while the mixer was closed, so its level is sent now.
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
  if (Platform()) {
    // Playback halts before the music and chunks it reads from are freed, and the device closes
    // last.
    Mix().HaltChannel(-1);
    Mix().HaltMusic();
    if (m.music) Mix().FreeMusic(m.music);
    for (int i = 0; i < m.soundCount; ++i) Mix().FreeChunk(m.sounds[static_cast<std::size_t>(i)]);
    Mix().CloseAudio();
    Sdl().QuitSubSystem(SDL_INIT_AUDIO);
  }
#endif
  // played and the tap are not cleared, so Played() still answers after Close; the next Open
  // resets the count.
  m.music = nullptr;
  m.musicOn = false;
  m.silent = false;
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
  // Paths are compared as plain text, so two spellings of one file take two slots.
  for (int i = 0; i < m.soundCount; ++i)
    if (m.paths[static_cast<std::size_t>(i)] == path) return i;
  if (m.soundCount >= kMaxSounds) {
    Log::Error("Audio: " + path + " not loaded: all " + std::to_string(kMaxSounds) + " sound slots are taken");
    return kNoSound;
  }
  Chunk* chunk = nullptr;
  if (m.silent) {
    // Opening the file is the whole test here: a missing file fails as on the platform, but bad
    // contents go unnoticed.
    if (!std::ifstream(path, std::ios::binary)) {
      Log::Error("Audio: " + path + " not loaded: the file cannot be read");
      return kNoSound;
    }
  } else {
#if VEXA_HAS_MIXER
    // The final 1 hands the stream to the mixer, which closes it.
    chunk = Mix().LoadWAV_RW(Sdl().RWFromFile(path.c_str(), "rb"), 1);
    if (!chunk) {
      Log::Error("Audio: " + path + " not loaded: " + Sdl().GetError());
      return kNoSound;
    }
#else
    return kNoSound;
#endif
  }
  m.sounds[static_cast<std::size_t>(m.soundCount)] = chunk;
  m.paths[static_cast<std::size_t>(m.soundCount)] = path;
  // Returns the count before the increment: the first sound gets id 0. A failed load returns
  // earlier and uses no slot, so it can be tried again.
  return m.soundCount++;
}

void Audio::Play(SoundId sound, float volume) {
  MixerState& m = State();
  if (!m.open || m.paused || sound < 0 || sound >= m.soundCount) return;
  const GroupState& effects = Group(AudioGroup::Effects);
  if (effects.muted) return;
#if VEXA_HAS_MIXER
  if (Platform()) {
    // -1 means any channel; a negative answer means all are busy, and the longest-playing one is
    // then cut off for the new sound.
    int channel = Mix().GroupAvailable(-1);
    if (channel < 0) {
      channel = Mix().GroupOldest(-1);
      if (channel >= 0) Mix().HaltChannel(channel);
    }
    if (channel < 0) return;
    // Volume 0.5 in a group at 0.5 gives 0.25, sent as 32 of 128. It is set at each start because
    // the channel keeps the level of its last sound.
    Mix().Volume(channel, MixVolume(std::clamp(volume, 0.0f, 1.0f) * effects.volume));
    // Zero extra loops plays it once, and -1 sets no time limit. A failed start returns before the
    // tap, so it is not counted.
    if (Mix().PlayChannelTimed(channel, m.sounds[static_cast<std::size_t>(sound)], 0, -1) < 0) return;
  }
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
  // The old track ends before the new one loads, so a failed load leaves no music playing.
  StopMusic();
  if (m.silent) {
    if (!std::ifstream(path, std::ios::binary)) {
      Log::Error("Audio: music " + path + " not loaded: the file cannot be read");
      return false;
    }
    return m.musicOn = true;
  }
#if VEXA_HAS_MIXER
  m.music = Mix().LoadMUS(path.c_str());
  if (!m.music) {
    Log::Error("Audio: music " + path + " not loaded: " + Sdl().GetError());
    return false;
  }
  // Set before the start, so a muted track is silent from its first sample.
  ApplyMusicVolume();
  if (Mix().PlayMusic(m.music, -1) != 0) {
    Log::Error("Audio: music " + path + " did not start: " + Sdl().GetError());
    return false;
  }
  // A track started during a pause is held at once and sounds when SetPaused(false) resumes it.
  if (m.paused) Mix().PauseMusic();
  return m.musicOn = true;
#else
  return false;
#endif
}

void Audio::StopMusic() {
  MixerState& m = State();
  if (!m.open || !m.musicOn) return;
#if VEXA_HAS_MIXER
  // music stays null under the silent driver, which keeps Mix() from being reached when the
  // library may not be loaded.
  if (m.music) {
    Mix().HaltMusic();
    Mix().FreeMusic(m.music);
  }
#endif
  m.music = nullptr;
  m.musicOn = false;
}

bool Audio::MusicPlaying() {
  const MixerState& m = State();
  if (!m.open || !m.musicOn) return false;
#if VEXA_HAS_MIXER
  if (Platform()) return Mix().PlayingMusic() != 0;
#endif
  return true; // the silent driver's track loops for ever
}

void Audio::SetVolume(AudioGroup group, float volume) {
  Group(group).volume = std::clamp(volume, 0.0f, 1.0f);
#if VEXA_HAS_MIXER
  // A new effects volume is not sent to sounding channels; Play reads it at the next start.
  if (group == AudioGroup::Music && Platform()) ApplyMusicVolume();
#endif
}

float Audio::Volume(AudioGroup group) { return Group(group).volume; }

void Audio::SetMuted(AudioGroup group, bool muted) {
  Group(group).muted = muted;
#if VEXA_HAS_MIXER
  if (!Platform()) return;
  // Muted music runs on at volume 0 and keeps its place, while muted effects are cut off and do
  // not return on unmuting.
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
  if (!Platform()) return;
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
  // After 300 starts first is 44: the loop reads slots 44 to 255, then 0 to 43, which is oldest
  // first.
  const std::size_t first = m.played > kTapSize ? m.played - kTapSize : 0;
  for (std::size_t i = first; i < m.played; ++i) out.push_back(m.tap[i % kTapSize]);
  return out;
}

std::size_t Audio::PlayedCount() { return State().played; }

} // namespace Engine
