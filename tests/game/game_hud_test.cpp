// The HUD in the real scene: the level text after a win and after a restart,
// a tap anywhere on the loss panel trying again, the landing mark below the
// object, the icons' shake once all five lines are used, the first level's
// hint, and the layout at four window sizes: no button over the floor.
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/MeshRenderer.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Game/Hud/DropMarker.h"
#include "Game/Hud/GameHud.h"
#include "Game/Hud/ScreenLayout.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace Vexa;
using Engine::Vec2;
using Engine::Vec3;

namespace {

class Hud : public VexaTest::GameSceneTest {
protected:
  void TearDown() override { Engine::Screen::Reset(); }
  GameHud* hud() const { return Engine::World::Current().FindObjectOfType<GameHud>(); }
  Engine::GameObject* Marker() const { return &Engine::World::Current().FindObjectOfType<DropMarker>()->gameObject(); }
  void WinLevel() {
    Plant({-1.4f, 0, -0.3f}, {1.4f, 0, -0.3f});
    Plant({-1.4f, 0, 0.3f}, {1.4f, 0, 0.3f});
    Tap(game->m_ButtonDrop);
    runner->StepSeconds(6);
  }
};

TEST_F(Hud, TheLevelTextCountsFromOneAndFollowsWinsAndRestarts) {
  EXPECT_EQ(hud()->m_TextLevel->text(), "Level 1");
  WinLevel();
  ASSERT_EQ(game->GameState, GameState::GameOver);
  EXPECT_EQ(hud()->m_TextLevel->text(), "Level 1"); // the level just played, under its verdict
  EXPECT_EQ(hud()->m_TextVerdict->text(), "Level 1 clear");
  Tap(game->m_ButtonNext);
  EXPECT_EQ(hud()->m_TextLevel->text(), "Level 2");
  Tap(hud()->m_ButtonRestart);
  EXPECT_EQ(game->GameState, GameState::Playing);
  EXPECT_EQ(_BaseController::PlayerData()->level, 1);
  EXPECT_EQ(hud()->m_TextLevel->text(), "Level 2");
}

TEST_F(Hud, RestartReplaysTheLevelFromAnyState) {
  Plant({-1, 0, -1}, {1, 0, -1});
  Tap(game->m_ButtonDrop);
  ASSERT_EQ(game->GameState, GameState::Prepare);
  Tap(hud()->m_ButtonRestart);
  EXPECT_EQ(game->GameState, GameState::Playing);
  EXPECT_EQ(game->m_CurrentCountLine, 0);
  EXPECT_EQ(_BaseController::PlayerData()->level, 0);
}

TEST_F(Hud, ATapAnywhereOnTheLossPanelTriesAgain) {
  Tap(game->m_ButtonDrop);
  runner->StepSeconds(4);
  ASSERT_EQ(game->GameState, GameState::GameOver);
  ASSERT_TRUE(game->m_TryAgainObj->activeSelf());
  input->Press({40, 700}).Release(); // far from Next
  Play();
  EXPECT_EQ(game->GameState, GameState::Playing);
  EXPECT_EQ(_BaseController::PlayerData()->level, 0);
}

TEST_F(Hud, TheLandingMarkLiesOnTheFloorBelowTheObjectUntilTheVerdict) {
  auto check = [&] {
    const Vec3 o = game->m_ObjectDrop->transform().position(), m = Marker()->transform().position();
    EXPECT_FLOAT_EQ(m.x, o.x);
    EXPECT_FLOAT_EQ(m.z, o.z);
    EXPECT_FLOAT_EQ(m.y, DropMarker::kHeight);
    EXPECT_TRUE(Marker()->GetComponent<Engine::MeshRenderer>()->IsEnabled());
  };
  check();
  Plant({-1.2f, 0, 0.2f}, {1.2f, 0, 0.2f});
  Tap(game->m_ButtonDrop);
  runner->StepSeconds(1.3); // released and moving
  check();
  runner->StepSeconds(4);
  ASSERT_EQ(game->GameState, GameState::GameOver);
  EXPECT_FALSE(Marker()->GetComponent<Engine::MeshRenderer>()->IsEnabled());
}

TEST_F(Hud, TheIconsShakeWhenAPressFindsAllFiveLinesUsed) {
  for (int i = 0; i < 4; ++i) Plant({-2.0f + i, 0, -2}, {-2.0f + i, 0, 2});
  EXPECT_FALSE(hud()->Shaking());
  input->Press(Screen({2, 0, -2})).Hold(1);
  Play();
  EXPECT_TRUE(hud()->Shaking()); // the fifth line used the last one
  input->Release();
  runner->StepSeconds(1);
  EXPECT_FALSE(hud()->Shaking());
  input->Press(Screen({3, 0, -2})).Hold(1).Release();
  Play();
  EXPECT_TRUE(hud()->Shaking()); // and every press after it
  EXPECT_EQ(game->m_CurrentCountLine, 5);
}

TEST_F(Hud, TheFirstLevelShowsTheHintUntilTheFirstLine) {
  runner->StepSeconds(1);
  EXPECT_TRUE(hud()->m_Hint->gameObject().activeSelf());
  Plant({-1, 0, 0}, {1, 0, 0});
  EXPECT_FALSE(hud()->m_Hint->gameObject().activeSelf());
  Start(1);
  runner->StepSeconds(1);
  EXPECT_FALSE(hud()->m_Hint->gameObject().activeSelf());
}

// Separating axes of a rectangle and a convex quad: true when they overlap.
bool Overlap(const Engine::Rect& r, const std::array<Vec2, 4>& quad) {
  const std::array<Vec2, 4> box{Vec2{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  auto separated = [&](Vec2 axis) {
    float a0 = 1e9f, a1 = -1e9f, b0 = 1e9f, b1 = -1e9f;
    for (Vec2 p : box) a0 = std::min(a0, p.x * axis.x + p.y * axis.y), a1 = std::max(a1, p.x * axis.x + p.y * axis.y);
    for (Vec2 p : quad) b0 = std::min(b0, p.x * axis.x + p.y * axis.y), b1 = std::max(b1, p.x * axis.x + p.y * axis.y);
    return a1 <= b0 || b1 <= a0;
  };
  if (separated({1, 0}) || separated({0, 1})) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    const Vec2 e{quad[(i + 1) % 4].x - quad[i].x, quad[(i + 1) % 4].y - quad[i].y};
    if (separated({-e.y, e.x})) return false;
  }
  return true;
}

TEST(OverlapCheck, TellsTouchingFromApart) {
  const std::array<Vec2, 4> diamond{Vec2{0, 5}, {5, 10}, {10, 5}, {5, 0}};
  EXPECT_TRUE(Overlap({4, 4, 2, 2}, diamond));
  EXPECT_FALSE(Overlap({0, 0, 2, 2}, diamond)); // in the bounding box, outside the diamond
  EXPECT_FALSE(Overlap({11, 0, 2, 2}, diamond));
}

// Portrait and landscape, resized one after another while the level plays.
TEST_F(Hud, AtEveryWindowShapeTheButtonsAndTheHudLeaveTheFloorFree) {
  const std::array<std::array<int, 2>, 5> sizes{{{540, 960}, {1080, 2340}, {1280, 720}, {1920, 1080}, {540, 960}}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
    Engine::Screen::SetSize(size[0], size[1]);
    runner->StepFrames(2);
    const Engine::Camera& camera = *_BaseController::GamePlay()->mainCamera;
    const auto floor = ScreenLayout::FloorOutline(camera);
    for (Vec2 p : floor) {
      EXPECT_GE(p.x, 0);
      EXPECT_LE(p.x, static_cast<float>(size[0]));
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, static_cast<float>(size[1]));
    }
    // The floor fills a good part of the screen: the camera widens to it.
    const float width = std::max(floor[2].x, floor[3].x) - std::min(floor[0].x, floor[1].x);
    EXPECT_GT(width, 0.4f * static_cast<float>(std::min(size[0], size[1])));
    // Seen square on wherever it sits: the near and far edges share one centre line.
    EXPECT_NEAR((floor[0].x + floor[3].x) / 2, (floor[1].x + floor[2].x) / 2, 1.0f);
    const Engine::RectTransform* rects[] = {game->m_ButtonDrop->gameObject().GetComponent<Engine::RectTransform>(),
                                            game->m_ButtonNext->gameObject().GetComponent<Engine::RectTransform>(),
                                            game->m_CountDownObj->GetComponent<Engine::RectTransform>(),
                                            hud()->m_ButtonRestart->gameObject().GetComponent<Engine::RectTransform>(),
                                            hud()->m_TextLevel->rectTransform(), hud()->m_Icons.Get()};
    for (const Engine::RectTransform* r : rects) EXPECT_FALSE(Overlap(r->ScreenRect(), floor)) << r->gameObject().GetName();
    const Vec3 object = camera.WorldToScreenPoint(game->m_ObjectDrop->transform().position());
    for (const Engine::RectTransform* r : rects) EXPECT_FALSE(r->ScreenRect().Contains({object.x, object.y}));
  }
}

} // namespace
