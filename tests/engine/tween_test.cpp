// Tweens on game time: the out-quad height tween, kill with and without
// completing, kill by target and kill all, the endless yoyo of a UI element,
// a destroyed target, and no allocation while tweens run.
// vexa-test: alloc-counter
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/Ui/RectTransform.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;

namespace {
// Out-quad written out: 1 - (1 - t)^2.
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

// Steps whole 50 ms frames covering `seconds`.
void Advance(Runner& runner, double seconds) { runner.StepFrames(static_cast<int>(std::lround(seconds / 0.05)), 0.05); }

GameObject* Line(float y) {
  auto* go = GameObject::Create("line");
  go->transform().SetPosition({3, y, -2});
  return go;
}
} // namespace

TEST(Tween, HeightTweenEasesOutQuadOnGameTimeAndCompletesOnce) {
  Runner runner;
  Transform& t = Line(1.25f)->transform();
  int completed = 0;
  Tween tween = Tweens::MoveY(t, 2.0f, 1.0f).OnComplete([&] { ++completed; });
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FLOAT_EQ(t.position().y, 1.25f); // nothing moves before the loop advances it

  const double steps[] = {0.1, 0.25, 0.5, 0.8};
  double elapsed = 0;
  for (double at : steps) {
    Advance(runner, at - elapsed);
    elapsed = at;
    EXPECT_NEAR(t.position().y, 1.25f + 0.75f * OutQuad(static_cast<float>(at)), 1e-4f) << "at " << at;
    EXPECT_FLOAT_EQ(t.position().x, 3.0f);
    EXPECT_FLOAT_EQ(t.position().z, -2.0f);
  }
  // Half speed: the remaining 0.2 game seconds take 0.4 seconds of frames.
  Time::SetTimeScale(0.5f);
  Advance(runner, 0.2);
  EXPECT_NEAR(t.position().y, 1.25f + 0.75f * OutQuad(0.9f), 1e-4f);
  Advance(runner, 0.25);
  EXPECT_FLOAT_EQ(t.position().y, 2.0f);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(completed, 1);
  runner.StepFrames(5);
  EXPECT_EQ(completed, 1);
}

TEST(Tween, KillWithCompleteJumpsToTheEndAndKillWithoutStopsInPlace) {
  Runner runner;
  Transform& a = Line(1.25f)->transform();
  Transform& b = Line(1.25f)->transform();
  int aDone = 0, bDone = 0;
  Tween ta = Tweens::MoveY(a, 2.0f, 1.0f).OnComplete([&] { ++aDone; });
  Tween tb = Tweens::MoveY(b, 2.0f, 1.0f).OnComplete([&] { ++bDone; });
  Advance(runner, 0.5);
  const float bAtKill = b.position().y;

  ta.Kill(true);
  tb.Kill(false);
  EXPECT_FLOAT_EQ(a.position().y, 2.0f);
  EXPECT_EQ(aDone, 1);
  EXPECT_EQ(bDone, 0);
  EXPECT_FALSE(ta.IsActive());
  ta.Kill(true); // a dead handle does nothing
  EXPECT_EQ(aDone, 1);

  // A second lift after a completed one starts at 2.0 and stays there.
  Tween again = Tweens::MoveY(a, 2.0f, 1.0f);
  Advance(runner, 0.5);
  EXPECT_FLOAT_EQ(a.position().y, 2.0f);
  EXPECT_FLOAT_EQ(b.position().y, bAtKill);
  EXPECT_TRUE(again.IsActive());

  // Killing a tween that never advanced still completes to its end.
  Transform& c = Line(0.0f)->transform();
  Tweens::MoveY(c, 5.0f, 1.0f).Kill(true);
  EXPECT_FLOAT_EQ(c.position().y, 5.0f);
}

TEST(Tween, KillByTargetAndKillAll) {
  Runner runner;
  GameObject* a = Line(0);
  GameObject* b = Line(0);
  Tween byTransform = Tweens::MoveY(a->transform(), 1, 1);
  Tween byObject = Tweens::Move(a->transform(), {0, 0, 0}, 1);
  Tween other = Tweens::MoveY(b->transform(), 1, 1);
  EXPECT_EQ(Tweens::Kill(a->transform()), 2);
  EXPECT_FALSE(byTransform.IsActive());
  EXPECT_FALSE(byObject.IsActive());
  EXPECT_TRUE(other.IsActive());

  Tween viaObject = Tweens::MoveY(a->transform(), 1, 1);
  EXPECT_EQ(Tweens::Kill(*a), 1); // by the game object as well
  EXPECT_FALSE(viaObject.IsActive());

  int completions = 0;
  Tweens::MoveY(a->transform(), 3, 1).OnComplete([&] { ++completions; });
  Tweens::KillAll(true);
  EXPECT_EQ(completions, 1);
  EXPECT_FLOAT_EQ(a->transform().position().y, 3.0f);
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(runner.tweens().ActiveCount(), 0u);
}

TEST(Tween, EndlessYoyoOfAnAnchoredPositionRunsBackAndForth) {
  Runner runner;
  RectTransform* label = RectTransform::CreateObject("label");
  label->SetAnchoredPosition({40, 100});
  Tween tween = Tweens::AnchorPosY(*label, 100 - 200, 2.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);

  struct Case {
    double at;
    float y;
  };
  // Forward 100 -> -100 over 2 s, back over the next 2 s, and so on.
  const Case cases[] = {{1.0, 0.0f}, {2.5, -50.0f}, {4.0, 100.0f}, {4.5, 50.0f}, {6.5, -50.0f}};
  double elapsed = 0;
  for (const Case& c : cases) {
    Advance(runner, c.at - elapsed);
    elapsed = c.at;
    EXPECT_NEAR(label->anchoredPosition().y, c.y, 0.05f) << "at " << c.at;
    EXPECT_FLOAT_EQ(label->anchoredPosition().x, 40.0f);
  }
  runner.StepSeconds(100.0, 0.1);
  EXPECT_TRUE(tween.IsActive());

  // A full restart loop, by contrast, jumps back to the start each run.
  RectTransform* other = RectTransform::CreateObject("other");
  Tweens::AnchorPos(*other, {10, 10}, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Restart);
  Advance(runner, 1.5);
  EXPECT_NEAR(other->anchoredPosition().x, 5.0f, 0.05f);
  Advance(runner, 1.6);
  EXPECT_FLOAT_EQ(other->anchoredPosition().x, 10.0f);

  Tweens::KillAll();
  EXPECT_FALSE(tween.IsActive());
}

TEST(Tween, DestroyedTargetEndsSilently) {
  Runner runner;
  GameObject* go = Line(0);
  bool completed = false;
  Tween tween = Tweens::MoveY(go->transform(), 5, 1).OnComplete([&] { completed = true; });
  runner.Step();
  World::Current().Destroy(go);
  runner.Step(); // destroyed at the end of this frame
  runner.StepFrames(3);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(completed);
  Tweens::KillAll(true);
  EXPECT_FALSE(completed);
}

TEST(Tween, CompletionCallsMayStartTweens) {
  Runner runner;
  Transform& t = Line(0)->transform();
  Tween second;
  Tweens::MoveY(t, 1, 0.1f).SetEase(Ease::Linear).OnComplete([&] { second = Tweens::MoveY(t, 0, 0.1f); });
  Advance(runner, 0.1);
  EXPECT_FLOAT_EQ(t.position().y, 1.0f);
  EXPECT_TRUE(second.IsActive());
  Advance(runner, 0.15);
  EXPECT_FLOAT_EQ(t.position().y, 0.0f);
  EXPECT_FALSE(second.IsActive());
}

TEST(Tween, RunningTweensAllocateNothingPerFrame) {
  Runner runner;
  std::vector<Transform*> targets;
  for (int i = 0; i < 20; ++i) targets.push_back(&Line(0)->transform());
  for (int i = 0; i < 20; ++i) Tweens::MoveY(*targets[i], 1, 100).SetLoops(-1, LoopType::Yoyo);
  runner.StepFrames(3);
  VexaTest::AllocationScope scope;
  for (int i = 0; i < 100; ++i) runner.tweens().AfterUpdate(0.016f);
  EXPECT_EQ(scope.Count(), 0u);
}
