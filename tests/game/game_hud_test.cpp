// The HUD in the real scene: the level text after a win and after a restart,
// a tap anywhere on the loss screen trying again, the rings marking the
// landing point and a loss's contact, the icons' shake once all five lines
// are used (and not for a press on a developer panel that holds the input),
// the first level's goal and winning hint, and the layout at four
// window sizes (one with a notch and a home bar): no button over the floor,
// every button in the safe area, the verdict banner clear of the HUD and the
// object.
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Render/MeshRenderer.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Game/Hud/FloorMark.h"
#include "Game/Hud/GameHud.h"
#include "Game/Hud/ScreenLayout.h"
#include "Game/Missions/MissionsController.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

using namespace Vexa;
using Engine::Vec2;
using Engine::Vec3;

namespace {

class Hud : public VexaTest::GameSceneTest {
protected:
  void TearDown() override { Engine::Screen::Reset(); }
  GameHud* hud() const { return Engine::World::Current().FindObjectOfType<GameHud>(); }
  const FloorMark& Mark(FloorMark::Kind kind) const {
    for (const FloorMark* m : Engine::World::Current().FindObjectsOfType<FloorMark>())
      if (m->m_Kind == kind) return *m;
    throw std::runtime_error("no such floor mark");
  }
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

TEST_F(Hud, TheRingsMarkWhereTheObjectWillFallAndWhereALossTouchedTheFloor) {
  auto ringAt = [&](const FloorMark& mark, Vec3 floorPoint) {
    const Engine::RectTransform& ring = *mark.m_Ring;
    ASSERT_TRUE(ring.gameObject().activeSelf());
    const Engine::Rect r = ring.ScreenRect();
    const Vec2 at = Screen(floorPoint);
    EXPECT_NEAR(r.x + r.width / 2, at.x, 1.0f);
    EXPECT_NEAR(r.y + r.height / 2, at.y, 1.0f);
    EXPECT_GT(r.width, 20.0f); // a ring a finger can see around
  };
  const Vec3 o = game->m_ObjectDrop->transform().position();
  ringAt(Mark(FloorMark::Kind::Landing), {o.x, 0, o.z});
  EXPECT_FALSE(Mark(FloorMark::Kind::Contact).m_Ring->gameObject().activeSelf());
  Plant({-1.2f, 0, 0.2f}, {1.2f, 0, 0.2f});
  Tap(game->m_ButtonDrop);
  ringAt(Mark(FloorMark::Kind::Landing), {o.x, 0, o.z}); // the lines rise, the object still hangs
  runner->StepSeconds(1.3); // released and moving
  EXPECT_FALSE(Mark(FloorMark::Kind::Landing).m_Ring->gameObject().activeSelf());
  runner->StepSeconds(4);
  ASSERT_EQ(game->GameState, GameState::GameOver);
  ASSERT_TRUE(game->m_HasFloorContact);
  runner->Step();
  ringAt(Mark(FloorMark::Kind::Contact), {game->m_FloorContact.x, 0, game->m_FloorContact.z});
  Tap(game->m_ButtonNext);
  EXPECT_FALSE(Mark(FloorMark::Kind::Contact).m_Ring->gameObject().activeSelf());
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
  runner->StepSeconds(1);
  Engine::EventSystem::HoldInput(); // a developer panel owns the input
  input->Press(Screen({3, 0, -2})).Hold(1).Release();
  Play();
  Engine::EventSystem::ReleaseInput();
  EXPECT_FALSE(hud()->Shaking()); // a press on the panel is not one on the game
}

// The hand shows two parallel lines; planting exactly what it shows, and
// nothing else, wins level 1. Its goal is one line of text.
TEST_F(Hud, TheFirstLevelsHintShowsAMoveThatWins) {
  const Vec3 object = game->m_ObjectDrop->transform().position();
  const float scale = hud()->m_Hint->canvas()->scaleFactor();
  for (int line = 0; line < GameHud::kHintLines; ++line) {
    SCOPED_TRACE(line);
    Vec3 from, to;
    GameHud::HintGesture(object, line, from, to);
    // Over one cycle the fingertip passes the press point and the release point.
    float nearFrom = 1e9f, nearTo = 1e9f;
    for (int frame = 0; frame < 150; ++frame) {
      runner->Step();
      ASSERT_TRUE(hud()->m_Hint->gameObject().activeSelf());
      const Vec2 at = hud()->m_Hint->anchoredPosition();
      const Vec2 tip{at.x * scale, (at.y + 6) * scale};
      const Vec2 a = Screen(from), b = Screen(to);
      nearFrom = std::min(nearFrom, std::hypot(tip.x - a.x, tip.y - a.y));
      nearTo = std::min(nearTo, std::hypot(tip.x - b.x, tip.y - b.y));
    }
    EXPECT_LT(nearFrom, 1.5f);
    EXPECT_LT(nearTo, 1.5f);
    EXPECT_TRUE(hud()->m_TextGoal->gameObject().activeInHierarchy());
    EXPECT_EQ(hud()->m_TextGoal->text(), "Keep it off the floor for 3 seconds");
    Plant(from, to);
  }
  EXPECT_FALSE(hud()->m_Hint->gameObject().activeSelf());
  Tap(game->m_ButtonDrop);
  EXPECT_FALSE(hud()->m_TextGoal->gameObject().activeInHierarchy());
  runner->StepSeconds(6);
  ASSERT_EQ(game->GameState, GameState::GameOver);
  EXPECT_TRUE(game->m_NextObj->activeSelf()) << "the hint's move lost level 1";
  Start(1);
  runner->StepSeconds(1);
  EXPECT_FALSE(hud()->m_Hint->gameObject().activeSelf());
  EXPECT_FALSE(hud()->m_TextGoal->gameObject().activeInHierarchy());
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
                                            hud()->m_TextLevel->rectTransform(), hud()->m_Icons.Get(),
                                            hud()->m_TextGoal->rectTransform()};
    for (const Engine::RectTransform* r : rects) EXPECT_FALSE(Overlap(r->ScreenRect(), floor)) << r->gameObject().GetName();
    const Vec3 object = camera.WorldToScreenPoint(game->m_ObjectDrop->transform().position());
    for (const Engine::RectTransform* r : rects) EXPECT_FALSE(r->ScreenRect().Contains({object.x, object.y}));
  }
}

} // namespace

namespace {

struct Shape {
  int width, height;
  float notch, homeBar; // pixels the safe area leaves at the top and the bottom
};

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.width <= outer.x + outer.width + 0.5f && inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Engine::Rect RectOf(const Engine::Component& c) { return c.gameObject().GetComponent<Engine::RectTransform>()->ScreenRect(); }

// The object's screen rectangle: every corner of its parts' bounds, projected.
Engine::Rect ObjectOnScreen(const GameController& game, const Engine::Camera& camera) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Engine::MeshRenderer* r : game.m_ObjectDrop->gameObject().GetComponentsInChildren<Engine::MeshRenderer>())
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
      const Vec3 s = camera.WorldToScreenPoint(r->transform().TransformPoint(local));
      x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

// Every button a player presses lies in the safe area, and the verdict banner
// covers neither the HUD nor the object, after a win and after a loss.
TEST_F(Hud, AtEveryWindowShapeTheButtonsStayInTheSafeAreaAndTheBannerCoversNothing) {
  const Shape shapes[] = {{540, 960, 0, 0}, {1080, 2340, 140, 100}, {1280, 720, 0, 0}, {1920, 1080, 0, 0}};
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
    Start(0);
    Engine::Screen::SetSize(shape.width, shape.height);
    const Engine::Rect safe{0, shape.homeBar, static_cast<float>(shape.width),
                            static_cast<float>(shape.height) - shape.notch - shape.homeBar};
    if (shape.notch > 0) Engine::Screen::SetSafeArea(safe);
    runner->StepFrames(2);
    auto* missions = Engine::World::Current().FindObjectOfType<MissionsController>();
    ASSERT_NE(missions, nullptr);
    const Engine::Rect restart = RectOf(*hud()->m_ButtonRestart), daily = RectOf(*missions->m_ButtonOpen);
    // DAILY is RESTART's twin in the other corner.
    EXPECT_FLOAT_EQ(daily.y, restart.y);
    EXPECT_FLOAT_EQ(daily.height, restart.height);
    EXPECT_FLOAT_EQ(daily.width, restart.width);
    const Engine::Rect hudRects[] = {restart, daily, hud()->m_TextLevel->rectTransform()->ScreenRect(),
                                     hud()->m_Icons->ScreenRect()};
    for (const Engine::Rect& r : {restart, daily, RectOf(*game->m_ButtonDrop)}) EXPECT_TRUE(Inside(r, safe));

    // The missions panel's card, with its claim buttons, stays in the safe area too
    // (this scene has no services hub, so the panel is shown by hand).
    missions->m_Panel->SetActive(true);
    runner->StepFrames(1);
    for (const MissionRow& row : missions->m_Rows) EXPECT_TRUE(Inside(RectOf(*row.claim), safe));
    missions->m_Panel->SetActive(false);

    const Engine::Camera& camera = *_BaseController::GamePlay()->mainCamera;
    auto checkBanner = [&](const char* what) {
      SCOPED_TRACE(what);
      runner->StepFrames(2);
      const Engine::Rect banner = RectOf(*game->m_ButtonNext->gameObject().transform().parent()->gameObject().GetComponent<Engine::RectTransform>());
      EXPECT_TRUE(Inside(RectOf(*game->m_ButtonNext), safe));
      EXPECT_TRUE(Inside(banner, safe));
      for (const Engine::Rect& r : hudRects) EXPECT_FALSE(Overlap(banner, r));
      EXPECT_FALSE(Overlap(banner, ObjectOnScreen(*game, camera)));
      EXPECT_FALSE(Overlap(banner, RectOf(*missions->m_ButtonOpen)));
    };
    WinLevel();
    ASSERT_TRUE(game->m_NextObj->activeSelf());
    checkBanner("won");
    EXPECT_EQ(hud()->m_TextNext->text(), "NEXT");
    Tap(game->m_ButtonNext);
    Tap(game->m_ButtonDrop); // nothing under it: a loss
    runner->StepSeconds(5);
    ASSERT_TRUE(game->m_TryAgainObj->activeSelf());
    checkBanner("lost");
    EXPECT_EQ(hud()->m_TextNext->text(), "RETRY");
    Engine::Screen::Reset();
  }
}
