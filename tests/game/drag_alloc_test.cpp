// vexa-test: alloc-counter
// A dragged frame of the real game allocates nothing, with sounds playing:
// the far pillar's collider moves within the line's body in place, the
// rope's length follows inside the room it already has, the HUD's texts stay
// as they are, and with the mixer open on the dummy driver the stretch cue
// plays as the line grows and shrinks while every other cue is started too.
// The script of finger moves is queued before the count (its queue allocates).
#include "Engine/Audio/Audio.h"
#include "Game/Audio/SoundController.h"
#include "support/AllocCounter.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

namespace {

class DragAlloc : public VexaTest::GameSceneTest {
protected:
  Engine::AudioSession audio{{"dummy"}};
};

TEST_F(DragAlloc, DraggedFramesWithSoundsPlayingAllocateNothing) {
  ASSERT_TRUE(audio.IsOpen());
  auto* sounds = Controllers::Get<Vexa::SoundController>();
  ASSERT_NE(sounds, nullptr);
  input->Press(Screen({-2, 0, 0}));
  runner->Step();
  float x = -2;
  auto queueSweep = [&] {
    for (int i = 0; i < 240; ++i) {
      x = x > 2 ? -2 : x + 0.02f;
      input->MoveTo(Screen({x, 0, 1}));
    }
  };
  queueSweep(); // the rope reaches its longest, scratch buffers their sizes
  runner->StepFrames(240);
  ASSERT_TRUE(game->m_IsDragging);
  queueSweep();
  const std::size_t played = Engine::Audio::PlayedCount();
  VexaTest::AllocationScope scope;
  for (int frame = 0; frame < 240; ++frame) {
    sounds->Play(static_cast<Vexa::Cue>(frame % static_cast<int>(Vexa::kCueCount)));
    runner->Step();
  }
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_NEAR(game->m_ListLine[0]->m_TransEnd->position().x, x, 0.05f);
  EXPECT_GT(Engine::Audio::PlayedCount() - played, 240u); // the stretch played too
}

} // namespace
