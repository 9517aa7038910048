// Sound for a game: short effects and one looping music track, mixed by the
// platform's mixer. Effects play on a fixed set of mixer channels from sounds
// loaded once, so playing one allocates nothing. Two channel groups, effects
// and music, each have a volume and a mute; the whole mixer pauses with the
// application. A tap keeps the last effect starts with the frame they started
// on, for tests and tools that check what was heard when.
// Without a sound device (or in a build without the platform layer) Open
// fails with one line and every call is a quiet no-op. The silent driver
// plays nothing and loads none of the platform's audio, but keeps what the
// mixer keeps (the sounds by path, the tap, the music state): for runs
// nobody hears.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

using SoundId = int; // kNoSound when a sound could not be loaded
inline constexpr SoundId kNoSound = -1;

enum class AudioGroup { Effects = 0, Music = 1 };

// The driver name of the mixer that plays nothing (see Audio).
inline constexpr const char* kSilentDriver = "silent";

struct AudioOptions {
  // The platform's audio driver by name ("dummy", "disk", ...) or
  // kSilentDriver; empty: the default, falling back to "dummy" when no device
  // opens.
  std::string driver;
  int frequency = 44100;
  int effectChannels = 16;
};

// One effect start seen by the tap.
struct PlayedSound {
  std::int64_t frame = 0; // Time::frameCount() when it started
  SoundId sound = kNoSound;
  float volume = 0;       // the effect's own volume, before its group's
};

class Audio {
public:
  static constexpr int kMaxSounds = 64;
  static constexpr std::size_t kTapSize = 256;

  // Opens the mixer; false (one line) when no driver opens. Opening again
  // closes first.
  static bool Open(const AudioOptions& options = {});
  // Stops everything, frees the sounds and the music and closes the mixer.
  static void Close();
  static bool IsOpen();
  // The driver the mixer runs on; empty while closed.
  static std::string DriverName();

  // Loads an effect (WAV, or OGG where the mixer reads it), once per path
  // while the mixer is open (a second call gives the same id); kNoSound and one
  // error line when the file does not load, the mixer is closed or all
  // kMaxSounds slots are taken.
  static SoundId Load(const std::string& path);
  // Starts an effect at `volume` (0..1) times its group's volume on a free
  // channel (the oldest one when all are busy). Nothing plays while the
  // effects are muted or the mixer is paused.
  static void Play(SoundId sound, float volume = 1.0f);

  // Loops `path` until StopMusic or another PlayMusic; false and one line when
  // it does not load. While the music is muted it is loaded but silent.
  static bool PlayMusic(const std::string& path);
  static void StopMusic();
  static bool MusicPlaying();

  static void SetVolume(AudioGroup group, float volume); // clamped to 0..1
  static float Volume(AudioGroup group);
  static void SetMuted(AudioGroup group, bool muted);
  static bool Muted(AudioGroup group);
  // Pauses or resumes every channel and the music (the application's pause).
  static void SetPaused(bool paused);
  static bool Paused();

  // Effects started since Open, the last kTapSize of them, oldest first.
  static std::vector<PlayedSound> Played();
  static std::size_t PlayedCount();
};

// Opens the mixer for a scope and closes it at the end (when it opened).
class AudioSession {
public:
  explicit AudioSession(const AudioOptions& options = {}) : m_open(Audio::Open(options)) {}
  ~AudioSession() {
    if (m_open) Audio::Close();
  }
  AudioSession(const AudioSession&) = delete;
  AudioSession& operator=(const AudioSession&) = delete;
  bool IsOpen() const { return m_open; }

private:
  bool m_open;
};

} // namespace Engine
