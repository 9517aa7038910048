// The mixer on SDL's dummy driver (no sound card needed): loading once per
// path, effects reaching the tap on their frame with their volume, the mute
// and the pause holding effects back, the music loop, and the errors of a
// missing file and a closed mixer; the same bookkeeping on the silent driver.
#include "Engine/Audio/Audio.h"
#include "Engine/Audio/MixerLibrary.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace {

using Engine::Audio;
using Engine::AudioGroup;

std::string Sound(const char* name) { return VexaTest::SourceDir() + "/assets/sounds/" + name + ".wav"; }

// Audio is driven through static calls, so the tests of this fixture share one mixer: SetUp opens
// it for each test and TearDown puts its settings back and closes it.
class AudioTest : public ::testing::Test {
protected:
  void SetUp() override {
#if !VEXA_HAS_MIXER
    // A skip in SetUp keeps the test body from running, but TearDown still runs, here on a mixer
    // that was not opened.
    GTEST_SKIP() << "this build has no mixer";
#endif
    Engine::AudioOptions options;
    options.driver = "dummy";
    ASSERT_TRUE(Audio::Open(options));
  }
  void TearDown() override {
    // Runs even when an ASSERT has left a test early with a group still muted, so the next test
    // does not inherit that mute.
    Audio::SetMuted(AudioGroup::Effects, false);
    Audio::SetMuted(AudioGroup::Music, false);
    Audio::SetVolume(AudioGroup::Effects, 1);
    Audio::Close();
  }
};

TEST_F(AudioTest, EffectsReachTheTapOnTheirFrameUnlessMutedOrPaused) {
  EXPECT_EQ(Audio::DriverName(), "dummy");
  const Engine::SoundId tick = Audio::Load(Sound("tick"));
  const Engine::SoundId win = Audio::Load(Sound("win"));
  ASSERT_NE(tick, Engine::kNoSound);
  EXPECT_NE(win, tick);
  EXPECT_EQ(Audio::Load(Sound("tick")), tick); // the same file again: the same sound

  Engine::Runner runner;
  runner.StepFrames(3);
  // Three steps have been taken, so this play is recorded on frame 3; the step after it moves
  // later plays to frame 4.
  Audio::Play(tick, 2.0f); // clamped to 1
  runner.Step();
  Audio::SetMuted(AudioGroup::Effects, true);
  Audio::Play(win);
  // The mute is lifted before the tap is read, so the missing entry shows that the effect was
  // dropped at Play and not kept for later.
  Audio::SetMuted(AudioGroup::Effects, false);
  runner.Pause(true);
  EXPECT_TRUE(Audio::Paused());
  Audio::Play(win);
  runner.Pause(false);
  // Of the four plays only the first and this one reach the tap. Pausing and resuming add no
  // frame, so this one still belongs to frame 4.
  Audio::Play(win, 0.25f);

  const auto played = Audio::Played();
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].sound, tick);
  EXPECT_EQ(played[0].frame, 3);
  EXPECT_EQ(played[0].volume, 1.0f);
  EXPECT_EQ(played[1].sound, win);
  EXPECT_EQ(played[1].frame, 4);
  EXPECT_EQ(played[1].volume, 0.25f);
}

TEST_F(AudioTest, MoreEffectsThanChannelsTakeTheOldestChannelAndTheTapKeepsTheLast) {
  const Engine::SoundId tick = Audio::Load(Sound("tick"));
  const std::size_t total = Audio::kTapSize + 10;
  // Volumes alternate between 0 and 1, so the newest entry can be told from the one just before
  // it. Plays at volume 0 count too.
  for (std::size_t i = 0; i < total; ++i) Audio::Play(tick, static_cast<float>(i % 2));
  // An exact match also means that plays of an earlier test are not carried over into a newly
  // opened mixer.
  EXPECT_EQ(Audio::PlayedCount(), total);
  const auto played = Audio::Played();
  ASSERT_EQ(played.size(), Audio::kTapSize);
  EXPECT_EQ(played.back().volume, static_cast<float>((total - 1) % 2));
}

TEST_F(AudioTest, MusicLoopsAndItsMuteKeepsItLoaded) {
  ASSERT_TRUE(Audio::PlayMusic(Sound("music")));
  EXPECT_TRUE(Audio::MusicPlaying());
  Audio::SetMuted(AudioGroup::Music, true);
  // MusicPlaying tells whether a track is running, not whether it can be heard.
  EXPECT_TRUE(Audio::MusicPlaying());
  // A negative volume is clamped to 0, as one above 1 is clamped to 1 for effects.
  Audio::SetVolume(AudioGroup::Music, -3);
  EXPECT_EQ(Audio::Volume(AudioGroup::Music), 0.0f);
  Audio::SetVolume(AudioGroup::Music, 1);
  Audio::StopMusic();
  EXPECT_FALSE(Audio::MusicPlaying());
}

TEST_F(AudioTest, AMissingFileOrAClosedMixerIsOneErrorAndPlaysNothing) {
  Engine::ScopedLogCapture capture;
  EXPECT_EQ(Audio::Load(Sound("no-such-sound")), Engine::kNoSound);
  EXPECT_FALSE(Audio::PlayMusic(Sound("no-such-music")));
  Audio::Play(Engine::kNoSound);
  // An id that no Load in this test returned has to be ignored like kNoSound.
  Audio::Play(40);
  Audio::Close();
  EXPECT_FALSE(Audio::IsOpen());
  EXPECT_EQ(Audio::Load(Sound("tick")), Engine::kNoSound);
  Audio::Play(0);
  EXPECT_EQ(Audio::PlayedCount(), 0u);
  // Six calls above cannot be served, yet three errors are expected, so one more message from any
  // of them breaks this count.
  EXPECT_EQ(capture.Sink().Texts(Engine::LogType::Error).size(), 3u);
}

// The silent driver keeps what the mixer keeps, without the platform.
TEST(SilentAudioTest, KeepsTheSoundsTheTapAndTheMusicAndRefusesAMissingFile) {
  // Opened without the fixture, so this test also runs in a build without the mixer and has to
  // close the driver itself.
  ASSERT_TRUE(Audio::Open({Engine::kSilentDriver}));
  EXPECT_EQ(Audio::DriverName(), "silent");
  const Engine::SoundId tick = Audio::Load(Sound("tick"));
  ASSERT_NE(tick, Engine::kNoSound);
  EXPECT_EQ(Audio::Load(Sound("tick")), tick);
  Engine::Runner runner;
  runner.StepFrames(2);
  Audio::Play(tick, 0.5f);
  Audio::SetMuted(AudioGroup::Effects, true);
  Audio::Play(tick);
  Audio::SetMuted(AudioGroup::Effects, false);
  ASSERT_EQ(Audio::Played().size(), 1u);
  EXPECT_EQ(Audio::Played()[0].frame, 2);
  EXPECT_EQ(Audio::Played()[0].volume, 0.5f);

  ASSERT_TRUE(Audio::PlayMusic(Sound("music")));
  // Pausing holds the music but does not end it; only StopMusic makes MusicPlaying false.
  Audio::SetPaused(true);
  EXPECT_TRUE(Audio::MusicPlaying());
  Audio::SetPaused(false);
  Audio::StopMusic();
  EXPECT_FALSE(Audio::MusicPlaying());

  Engine::ScopedLogCapture capture;
  EXPECT_EQ(Audio::Load(Sound("no-such-sound")), Engine::kNoSound);
  EXPECT_FALSE(Audio::PlayMusic(Sound("no-such-music")));
  EXPECT_EQ(capture.Sink().Texts(Engine::LogType::Error).size(), 2u);
  Audio::Close();
  EXPECT_EQ(Audio::DriverName(), "");
}

} // namespace
