// The game's cues on a scripted level, with the mixer open on SDL's dummy
// driver: each frame's effect starts, read back from the mixer's tap, are
// what the game did that frame (a line planted, the lines rising, the object
// let go, a countdown second, the win, each confetti burst), the stretch
// rises in pitch as the line grows, a loaded rope creaks, a loss sounds the
// floor and the loss, and the player's sound switch silences the effects.
#include "Engine/Audio/Audio.h"
#include "Engine/Core/Time.h"
#include "Framework/Controllers.h"
#include "Game/Audio/SoundController.h"
#include "Game/Autoplay/LinePlanner.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

using Vexa::Cue;
using Vexa::GameState;
using Vexa::_BaseController;

class GameSounds : public VexaTest::GameSceneTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(audio.IsOpen());
    VexaTest::GameSceneTest::SetUp();
    sounds = Controllers::Get<Vexa::SoundController>();
    ASSERT_NE(sounds, nullptr);
    for (int c = 0; c < static_cast<int>(Vexa::kCueCount); ++c)
      if (static_cast<Cue>(c) != Cue::Stretch) cueOf[sounds->SoundOf(static_cast<Cue>(c))] = static_cast<Cue>(c);
    for (int step = 0; step < Vexa::kStretchSteps; ++step) stretchStep[sounds->SoundOf(Cue::Stretch, step)] = step;
  }

  // The cues the mixer started on the last frame (stretch steps apart).
  std::multiset<Cue> Heard(std::vector<int>* steps = nullptr) {
    std::multiset<Cue> heard;
    const auto frame = Engine::Time::frameCount();
    for (const auto& p : Engine::Audio::Played()) {
      if (p.frame != frame) continue;
      if (auto s = stretchStep.find(p.sound); s != stretchStep.end()) {
        if (steps) steps->push_back(s->second);
      } else {
        heard.insert(cueOf.at(p.sound));
      }
    }
    return heard;
  }

  Engine::AudioSession audio{{"dummy"}};
  Vexa::SoundController* sounds = nullptr;
  std::map<Engine::SoundId, Cue> cueOf;
  std::map<Engine::SoundId, int> stretchStep;
};

TEST_F(GameSounds, EachCueStartsOnTheFrameOfWhatTheGameDid) {
  // The solver's two lines under the crate, each dragged out over 40 frames, then Drop.
  for (const Vexa::PlannedLine& line : Vexa::LinePlanner::Plan(Vexa::Footprint{}, 2, 0)) {
    const Engine::Vec2 a = Screen(line.from), b = Screen(line.to);
    input->Press(a);
    for (int i = 1; i <= 40; ++i) input->MoveTo(a + (b - a) * (static_cast<float>(i) / 40.0f));
    input->Hold(3).Release();
  }
  std::vector<int> steps;
  int lines = 0, checkedFrames = 0, creaks = 0;
  GameState state = game->GameState;
  bool kinematic = true;
  std::string shown = game->m_TextCountDown->text() + "";
  std::vector<bool> bursting(game->m_PsWin.size(), false);
  std::vector<Cue> sequence;
  auto check = [&](int frame) {
    std::multiset<Cue> expected;
    if (game->m_CurrentCountLine != lines) expected.insert(Cue::Plant);
    lines = game->m_CurrentCountLine;
    if (state == GameState::Playing && game->GameState == GameState::Prepare) expected.insert(Cue::Rise);
    if (kinematic && !game->m_ObjectDrop->isKinematic()) expected.insert(Cue::Drop);
    kinematic = game->m_ObjectDrop->isKinematic();
    if (state != GameState::Checking && game->GameState == GameState::Checking) expected.insert(Cue::Tick);
    if (state == GameState::Checking && game->m_TextCountDown->text() != shown && game->GameState == GameState::Checking)
      expected.insert(Cue::Tick);
    shown = game->m_TextCountDown->text() + "";
    if (state != GameState::GameOver && game->GameState == GameState::GameOver) expected.insert(Cue::Win);
    for (std::size_t i = 0; i < bursting.size(); ++i) {
      const bool now = game->m_PsWin[i]->IsPlaying();
      if (now && !bursting[i]) expected.insert(Cue::Confetti);
      bursting[i] = now;
    }
    if (game->GameState == GameState::Checking) ++checkedFrames;
    state = game->GameState;
    std::multiset<Cue> heard = Heard(&steps);
    creaks += static_cast<int>(heard.erase(Cue::Creak));
    for (Cue c : heard) sequence.push_back(c);
    EXPECT_EQ(heard, expected) << "frame " << frame;
  };
  for (int frame = 0; !input->Finished(); ++frame) {
    runner->Step();
    check(frame);
  }
  input->Press(Centre(game->m_ButtonDrop)).Release();
  for (int frame = 0; frame < 60 * 8; ++frame) {
    runner->Step();
    check(frame);
  }
  ASSERT_EQ(game->GameState, GameState::GameOver);
  ASSERT_TRUE(game->m_NextObj->activeSelf()) << "the scripted line should win level 1";
  const std::vector<Cue> drop{Cue::Plant, Cue::Plant, Cue::Rise, Cue::Drop, Cue::Tick,
                              Cue::Tick,  Cue::Tick,  Cue::Tick, Cue::Win};
  ASSERT_GE(sequence.size(), drop.size() + 3);
  EXPECT_EQ(std::vector<Cue>(sequence.begin(), sequence.begin() + 9), drop);
  EXPECT_EQ(std::count(sequence.begin() + 9, sequence.end(), Cue::Confetti), sequence.end() - sequence.begin() - 9);
  // Each line's stretch climbs one step at a time from the shortest as it grows.
  ASSERT_GE(steps.size(), 6u);
  EXPECT_EQ(steps.front(), 0);
  for (std::size_t i = 1; i < steps.size(); ++i)
    EXPECT_TRUE(steps[i] == steps[i - 1] + 1 || steps[i] == 0) << "step " << i << ": " << steps[i];
  EXPECT_EQ(std::count(steps.begin(), steps.end(), 0), 2);
  EXPECT_GE(creaks, 1);
  EXPECT_GT(checkedFrames, 170);
}

TEST_F(GameSounds, ALossSoundsTheFloorOnceAndTheSoundSwitchSilencesEffects) {
  input->Press(Centre(game->m_ButtonDrop)).Release();
  std::vector<Cue> sequence;
  for (int frame = 0; frame < 60 * 3; ++frame) {
    runner->Step();
    for (Cue c : Heard()) sequence.push_back(c);
  }
  ASSERT_EQ(game->GameState, GameState::GameOver);
  // The floor and the loss on the one frame the object lands, after the lines
  // rose, the object fell and the countdown began.
  ASSERT_GE(sequence.size(), 5u);
  EXPECT_EQ(std::vector<Cue>(sequence.begin(), sequence.begin() + 3), (std::vector<Cue>{Cue::Rise, Cue::Drop, Cue::Tick}));
  EXPECT_EQ(std::vector<Cue>(sequence.end() - 2, sequence.end()), (std::vector<Cue>{Cue::Floor, Cue::Loss}));
  EXPECT_EQ(std::count(sequence.begin(), sequence.end(), Cue::Floor), 1);

  _BaseController::PlayerData()->soundOn = false;
  const std::size_t before = Engine::Audio::PlayedCount();
  Tap(game->m_ButtonNext);
  Plant({-1, 0, -1}, {1, 0, -1});
  EXPECT_TRUE(Engine::Audio::Muted(Engine::AudioGroup::Effects));
  EXPECT_EQ(Engine::Audio::PlayedCount(), before);
  EXPECT_TRUE(Engine::Audio::MusicPlaying());
  _BaseController::PlayerData()->musicOn = false;
  runner->Step();
  EXPECT_TRUE(Engine::Audio::Muted(Engine::AudioGroup::Music));
}

} // namespace
