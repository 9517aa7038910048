// The rope line (placement, length updates, lift, materials, pooled reuse)
// and the floor's contact events, in the real scene.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics/ColliderComponents.h"
#include "Engine/Physics/Rigidbody.h"
#include "Framework/EventController.h"
#include "Framework/PrefabHelper.h"
#include "Game/LineComponent.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

using namespace Vexa;
using Engine::Vec3;

namespace {

// Rope lines are driven here through the game controller, as play drives them. Spawn asks the
// controller for a line and returns a plain pointer to the newest entry of its list, so the game
// keeps the line and the test only looks at it. A test then acts on the line and steps the runner
// wherever tweens, physics or rope updates need time. Results are read back from transforms, rest
// length, materials, the log or the game state. The last test spawns no line and works on the
// floor alone.
class Line : public VexaTest::GameSceneTest {
protected:
  LineComponent* Spawn(Vec3 at) {
    game->SpawnLine(at);
    return game->m_ListLine.back().Get();
  }
};

TEST_F(Line, InitPutsBothPillarsOnTheSpawnPointAndSetsTheLengthOnce) {
  LineComponent* line = Spawn({1, 1.25f, 2});
  for (auto* t : {&line->transform(), line->m_TransStart.Get(), line->m_TransEnd.Get()})
    EXPECT_EQ(t->position(), (Vec3{1, 1.25f, 2}));
  runner->Step();
  // Both ends stand on one point, so the distance between them, and the rest length with it, is 0
  // after the first step.
  EXPECT_NEAR(line->m_Rope->RestLength(), 0.0f, 0.01f);
  EXPECT_EQ(line->m_PillarMesh1->material(), _BaseController::Config()->pillarMats[0]);
  EXPECT_EQ(line->m_RopeMesh->material(), _BaseController::Config()->ropeMats[0]);
}

TEST_F(Line, TheSameTargetTwiceRecalculatesTheLengthOnce) {
  LineComponent* line = Spawn({0, 1.25f, 0});
  runner->Step();
  line->MoveToTarget({2, 1.25f, 0});
  EXPECT_NEAR(line->m_Rope->RestLength(), 2.0f, 0.01f);
  line->m_RopeCursor->ChangeLength(3.0f); // would be undone by a recalculation
  line->MoveToTarget({2, 1.25f, 0});
  // Floats near 2 lie about 0.00000024 apart, so this is a different number from 2, yet too close
  // to count as a new target: the length set by hand stays at 3.
  line->MoveToTarget({2.000001f, 1.25f, 0});
  EXPECT_NEAR(line->m_Rope->RestLength(), 3.0f, 0.01f);
  EXPECT_EQ(line->m_TransEnd->position().x, 2.000001f); // the pillar itself always moves
  // Half a metre further is a real change, so the length is taken from the pillars again: 2.5 - 0
  // = 2.5, replacing the 3.
  line->MoveToTarget({2.5f, 1.25f, 0});
  EXPECT_NEAR(line->m_Rope->RestLength(), 2.5f, 0.01f);
}

TEST_F(Line, TweenPrepareDropTwiceCompletesTheFirstLiftAndStaysAtTheDropHeight) {
  LineComponent* line = Spawn({0, 1.25f, 0});
  line->TweenPrepareDrop();
  // Stops part way through the lift, between 1.25 and 2, so that the second call meets a lift
  // still running.
  runner->StepSeconds(0.2);
  EXPECT_GT(line->transform().position().y, 1.25f);
  EXPECT_LT(line->transform().position().y, 2.0f);
  line->TweenPrepareDrop();
  // Read with no step in between: the call itself must have finished the first lift.
  EXPECT_FLOAT_EQ(line->transform().position().y, 2.0f);
  // Time enough for a second lift to show; one that added the same 0.75 again would end at 2.75.
  runner->StepSeconds(1.1);
  EXPECT_FLOAT_EQ(line->transform().position().y, 2.0f);
}

TEST_F(Line, AReusedLineDropsTheLiftStillRunningOnIt) {
  LineComponent* line = Spawn({0, 1.25f, 0});
  line->TweenPrepareDrop();
  runner->StepSeconds(0.2);
  game->OnClearAll(); // back to the pool, lift unfinished
  runner->Step();
  LineComponent* again = Spawn({1, 1.25f, 1});
  // The rest of the test means something only if the pool returns the very object whose lift was
  // cut short.
  ASSERT_EQ(again, line);
  runner->StepSeconds(1.0);
  EXPECT_EQ(again->transform().position(), (Vec3{1, 1.25f, 1}));
}

TEST_F(Line, MaterialsFollowTheIndicesAndAnUnknownIndexChangesNothing) {
  LineComponent* line = Spawn({0, 1.25f, 0});
  _BaseController::Game()->pillarMat = 16;
  _BaseController::Game()->ropeMat = 11;
  game->SetPillarMat();
  game->SetRopeMat();
  EXPECT_EQ(line->m_PillarMesh2->material(), _BaseController::Config()->pillarMats[16]);
  EXPECT_EQ(line->m_RopeMesh->material(), _BaseController::Config()->ropeMats[11]);
  Engine::ScopedLogCapture cap;
  // One above the index in use and one below zero; both leave entries 16 and 11 in place.
  line->SetPillarMat(17);
  line->SetRopeMat(-1);
  EXPECT_EQ(line->m_PillarMesh1->material(), _BaseController::Config()->pillarMats[16]);
  EXPECT_EQ(line->m_RopeMesh->material(), _BaseController::Config()->ropeMats[11]);
  // The indices belong to the shared game data, not to the line, so they go back to 0 here.
  _BaseController::Game()->pillarMat = _BaseController::Game()->ropeMat = 0;
}

TEST_F(Line, ABodyHittingAPillarWritesTheErrorLineA) {
  LineComponent* line = Spawn({0, 1.25f, 0});
  Engine::GameObject* ball = Engine::GameObject::Create("Ball"); // on a layer the pillars meet
  ball->transform().SetPosition({-0.8f, 0.7f, 0}); // thrown at the side of the pillars
  ball->AddComponent<Engine::SphereCollider>()->radius = 0.2f;
  ball->AddComponent<Engine::Rigidbody>()->SetVelocity({4, 0, 0});
  Engine::ScopedLogCapture cap;
  // At 4 m/s the ball covers the 0.8 m to the pillars in about 0.2 s, well inside this half
  // second.
  runner->StepSeconds(0.5);
  EXPECT_TRUE(cap->Contains("a"));
  EXPECT_EQ(line->gameObject().GetLayer(), SceneLayout::kLineLayer);
}

// Pillars never carry the dropped object: one dropped onto a lifted line's
// pillar falls past it to the floor.
TEST_F(Line, ADroppedObjectFallsPastThePillars) {
  LineComponent* line = Spawn({0, 1.25f, 0});
  line->TweenPrepareDrop();
  runner->StepSeconds(1.1);
  Engine::GameObject* box = Engine::GameObject::Create("Box");
  box->SetLayer(SceneLayout::kDropLayer);
  box->transform().SetPosition({0, 3, 0}); // over both pillars, which stand on one point
  box->AddComponent<Engine::BoxCollider>();
  box->AddComponent<Engine::Rigidbody>();
  runner->StepSeconds(1.5);
  EXPECT_LT(box->transform().position().y, 0.6f);
}

TEST_F(Line, AFloorContactByAnyBodyIsReportedAndLosesWhileChecking) {
  Engine::GameObject* stray = Engine::GameObject::Create("Stray");
  stray->transform().SetPosition({-3, 1, 3});
  stray->AddComponent<Engine::BoxCollider>()->size = {0.3f, 0.3f, 0.3f};
  stray->AddComponent<Engine::Rigidbody>();
  game->GameState = GameState::Checking; // the level's own object still hangs frozen
  runner->StepSeconds(1.0);
  EXPECT_EQ(game->GameState, GameState::GameOver);
  EXPECT_TRUE(game->m_TryAgainObj->activeSelf());
  // The level's own object never moved, so the loss came from the stray box.
  EXPECT_TRUE(game->m_ObjectDrop->isKinematic());
}

} // namespace
