// vexa-test: alloc-counter
// The feedback animations on game time: after a loss the banner pops in from
// smaller than its size and settles at it, the landing shakes the camera and
// leaves it exactly where it was, and none of those frames allocates; with
// the game's playFeedback off (the solver's runs) nothing moves at all.
#include "Engine/Core/Transform.h"
#include "Framework/Controllers.h"
#include "Game/Hud/FeedbackController.h"
#include "support/AllocCounter.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Vexa::_BaseController;
using Vexa::GameState;

class Feedback : public VexaTest::GameSceneTest {
protected:
  void TearDown() override { _BaseController::Game()->playFeedback = true; }

  // Drop with no line: the object lands on the floor and the level is lost.
  void LoseTheLevel() {
    feedback = Controllers::Get<Vexa::FeedbackController>();
    ASSERT_NE(feedback, nullptr);
    camera = &_BaseController::GamePlay()->mainCamera->transform();
    before = camera->position();
    Tap(game->m_ButtonDrop);
    for (int i = 0; i < 600 && game->GameState != GameState::GameOver; ++i) runner->Step();
    ASSERT_EQ(game->GameState, GameState::GameOver);
  }
  float BannerScale() const { return feedback->m_Banner->transform().localScale().x; }

  Vexa::FeedbackController* feedback = nullptr;
  Engine::Transform* camera = nullptr;
  Engine::Vec3 before{};
};

TEST_F(Feedback, TheBannerPopsInTheLandingShakesAndTheirFramesAllocateNothing) {
  LoseTheLevel();
  EXPECT_LT(BannerScale(), 0.8f);
  EXPECT_TRUE(feedback->Shaking());
  EXPECT_NE(camera->position(), before);
  runner->Step(); // the verdict's texts change once
  float largest = 0;
  VexaTest::AllocationScope scope;
  for (int i = 0; i < 30; ++i) {
    runner->Step();
    largest = std::max(largest, BannerScale());
  }
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_GT(largest, 1.0f); // it overshoots before it settles
  EXPECT_EQ(BannerScale(), 1.0f);
  EXPECT_FALSE(feedback->Shaking());
  EXPECT_EQ(camera->position(), before);
}

TEST_F(Feedback, NothingMovesWhileFeedbackIsOff) {
  _BaseController::Game()->playFeedback = false;
  LoseTheLevel();
  EXPECT_EQ(BannerScale(), 1.0f);
  for (int i = 0; i < 30; ++i) {
    runner->Step();
    ASSERT_EQ(camera->position(), before);
    ASSERT_EQ(BannerScale(), 1.0f);
  }
}

} // namespace
