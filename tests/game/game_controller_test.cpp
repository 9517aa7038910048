// The game controller in the real scene, driven through scripted input at
// screen points: planting and dragging, the icons, the drop sequence on game
// time, verdicts and level changes, a level's set-up (hang point, turn, line
// budget, obstacles), and the faults it mends.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Random/Random.h"
#include "Engine/Ui/RectTransform.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/Pool.h"
#include "Game/FloorComponent.h"
#include "Game/GameController.h"
#include "Game/Scene/GameAssets.h"
#include "Game/Scene/GameScene.h"
#include "support/GameSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <cmath>
#include <memory>

using namespace Vexa;
using Engine::Vec2;
using Engine::Vec3;

namespace {

using GameScene = VexaTest::GameSceneTest;

// Each press starts 0.8 further along x, from -2.0 to 2.0, so every line has its own place and the
// refused sixth would show up as a line starting at x = 2.0.
TEST_F(GameScene, SixPressesPlantFiveLinesAndDrainFiveIcons) {
  for (int i = 0; i < 6; ++i) Plant({-2.0f + 0.8f * i, 0, -2}, {-2.0f + 0.8f * i, 0, 2});
  EXPECT_EQ(game->m_CurrentCountLine, 5);
  EXPECT_EQ(game->m_ListLine.size(), 5u);
  // The fills are read only after game time has passed, so what is checked is the state the icons
  // settle in.
  runner->StepSeconds(1.5);
  for (auto& icon : game->m_ImgLines) EXPECT_FLOAT_EQ(icon->fillAmount(), 0.0f);
  // The first line ends at its drag target; the sixth press planted nothing there.
  EXPECT_NEAR(game->m_ListLine[0]->m_TransEnd->position().z, 2.0f, 0.02f);
  // The fifth press has i = 4, and -2.0 + 0.8 * 4 = 1.2, so the last list entry belongs to the
  // fifth press and not to the sixth.
  EXPECT_NEAR(game->m_ListLine[4]->m_TransStart->position().x, 1.2f, 0.02f);
}

// A level's set-up: the object where and as it says, only its lines, and
// nothing planted on its obstacles; the next level clears them away.
TEST_F(GameScene, ALevelHangsItsObjectAllowsItsLinesAndKeepsLinesOffItsObstacles) {
  Vexa::LevelSetup setup;
  setup.hangPoint = {1, 4, -1};
  setup.rotation = {0, 30, 0};
  setup.lineBudget = 2;
  setup.obstacles = {{-1.5f, 1.5f, 1.0f, 1.0f, 0.3f}};
  auto config = _BaseController::Config();
  config->levels.resize(45);
  config->levels[6] = setup;
  game->InitLevel(6);
  const Vec3 at = game->m_ObjectDrop->transform().position();
  EXPECT_NEAR(at.x, 1, 1e-4f);
  EXPECT_NEAR(at.y, 4, 1e-4f);
  EXPECT_NEAR(at.z, -1, 1e-4f);
  EXPECT_NEAR(game->m_ObjectDrop->transform().eulerAngles().y, 30, 0.01f);
  int slots = 0;
  for (auto& icon : game->m_ImgLines) slots += icon->transform().parent()->gameObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(slots, 2);

  Plant({-1.5f, 0, 1.5f}, {1, 0, 1.5f}); // pressed on the obstacle: nothing
  EXPECT_EQ(game->m_CurrentCountLine, 0);
  // Dragged across the obstacle to a point on it: the line ends where the floor was last pressed.
  input->Press(Screen({-3, 0, 1.5f})).MoveTo(Screen({-2.2f, 0, 1.5f})).Hold(2).MoveTo(Screen({-1.5f, 0, 1.5f})).Hold(2).Release();
  Play();
  ASSERT_EQ(game->m_CurrentCountLine, 1);
  EXPECT_NEAR(game->m_ListLine[0]->m_TransEnd->position().x, -2.2f, 0.03f);
  Plant({0, 0, -2}, {2, 0, -2});
  Plant({0, 0, 0}, {2, 0, 0}); // the budget is spent
  EXPECT_EQ(game->m_CurrentCountLine, 2);
  EXPECT_TRUE(game->IsOnObstacle(-1.5f, 1.5f));
  // The obstacle is floor: touching it counts as touching the floor.
  EXPECT_EQ(Engine::World::Current().FindObjectsOfType<Vexa::FloorComponent>().size(), 2u);

  game->InitLevel(0);
  EXPECT_FALSE(game->IsOnObstacle(-1.5f, 1.5f));
  EXPECT_EQ(Engine::World::Current().FindObjectsOfType<Vexa::FloorComponent>().size(), 1u);
}

// The finger goes down on the Drop button and reaches the floor while still held. The line has to
// start at the floor point, and its height comes from kLineHeight, not from the point that was
// hit.
TEST_F(GameScene, APressSlidingOntoTheFloorPlantsWhereItFirstHits) {
  const Vec2 drop = Centre(game->m_ButtonDrop);
  const Vec2 onFloor = Screen({1, 0, -1});
  input->Press(drop).Hold(1).MoveTo(onFloor).Hold(2).Release();
  Play();
  ASSERT_EQ(game->m_ListLine.size(), 1u);
  const Vec3 start = game->m_ListLine[0]->m_TransStart->position();
  EXPECT_NEAR(start.x, 1, 0.02f);
  EXPECT_NEAR(start.z, -1, 0.02f);
  EXPECT_FLOAT_EQ(start.y, GameController::kLineHeight);
}

TEST_F(GameScene, ReleaseAndPressAgainPlantsANewLineAndTheOldOneKeepsItsShape) {
  Plant({-1, 0, -2}, {-1, 0, 2});
  // Read before the second line is planted, so the later comparison can tell whether dragging a
  // new line changed the old one. The drag from z = -2 to z = 2 gives 4; the second, from -2 to 1,
  // gives 3.
  const float firstRest = game->m_ListLine[0]->m_Rope->RestLength();
  Plant({1, 0, -2}, {1, 0, 1});
  ASSERT_EQ(game->m_ListLine.size(), 2u);
  EXPECT_NEAR(firstRest, 4.0f, 0.05f);
  EXPECT_FLOAT_EQ(game->m_ListLine[0]->m_Rope->RestLength(), firstRest);
  EXPECT_NEAR(game->m_ListLine[1]->m_Rope->RestLength(), 3.0f, 0.05f);
}

TEST_F(GameScene, ButtonsSitWhereAPressRayMissesTheFloor) {
  auto* camera = _BaseController::GamePlay()->mainCamera.Get();
  for (auto* button : {&game->m_ButtonDrop, &game->m_ButtonNext}) {
    const Engine::Ray ray = camera->ScreenPointToRay(Centre(*button));
    Engine::SceneRaycastHit hit;
    // The ray is tested against the floor layer alone, since that is where a press plants. A miss
    // means that tapping the button cannot also use up a line, which the tap below confirms.
    EXPECT_FALSE(Engine::Physics::Raycast(ray.origin, ray.direction, hit, 100, game->m_FloorLayer));
  }
  Tap(game->m_ButtonDrop);
  EXPECT_EQ(game->m_CurrentCountLine, 0);
  EXPECT_EQ(game->GameState, GameState::Prepare);
}

TEST_F(GameScene, DropSequenceRunsOnGameTimeAndContactsBeforeCheckingAreIgnored) {
  Tap(game->m_ButtonDrop);
  ASSERT_EQ(game->GameState, GameState::Prepare);
  EXPECT_TRUE(game->m_CountDownObj->activeSelf());
  EXPECT_FALSE(game->m_ButtonDrop->gameObject().activeSelf());
  EXPECT_TRUE(game->m_ObjectDrop->isKinematic());
  // Raised by hand while the object is still held, to show that a contact gives no verdict during
  // Prepare.
  EventController::RaiseEvent(EventList::GamePlay::COLLISION);
  EXPECT_EQ(game->GameState, GameState::Prepare);
  // The steps add up: at 1.05 s the object is released but the state is still Prepare, and at 1.55
  // s contacts begin to count.
  runner->StepSeconds(1.05);
  EXPECT_FALSE(game->m_ObjectDrop->isKinematic());
  EXPECT_EQ(game->GameState, GameState::Prepare);
  runner->StepSeconds(0.5);
  EXPECT_EQ(game->GameState, GameState::Checking);
  // Pressing Drop again outside Playing does nothing.
  game->m_ButtonDrop->gameObject().SetActive(true);
  // Clicked directly rather than through a screen press. The first tap hid the button, so it is
  // made active again beforehand.
  game->m_ButtonDrop->Click();
  EXPECT_EQ(game->GameState, GameState::Checking);
}

TEST_F(GameScene, WinRaisesTheLevelAndLevel44WrapsToObject0) {
  Start(44);
  EXPECT_EQ(ObjectName(), TemplateName(44));
  Tap(game->m_ButtonDrop);
  runner->StepSeconds(1.6);
  ASSERT_EQ(game->GameState, GameState::Checking);
  game->m_ObjectDrop->SetKinematic(true); // held in place: nothing reaches the floor
  runner->StepSeconds(3.1);
  ASSERT_EQ(game->GameState, GameState::GameOver);
  EXPECT_EQ(_BaseController::PlayerData()->level, 45);
  EXPECT_TRUE(game->m_NextObj->activeSelf());
  EXPECT_FALSE(game->m_TryAgainObj->activeSelf());
  EXPECT_FALSE(game->m_ImgGO->IsEnabled());
  EXPECT_EQ(game->m_ImgNext->color(), GameController::kGoOnColor);
  EXPECT_FALSE(game->m_HasFloorContact);
  EXPECT_EQ(game->m_TextCountDown->text(), "0");
  runner->StepSeconds(1.0); // the first confetti burst is in the air
  auto confettiPlaying = [&] {
    return std::any_of(game->m_PsWin.begin(), game->m_PsWin.end(), [](auto& fx) { return fx && fx->IsPlaying(); });
  };
  EXPECT_TRUE(confettiPlaying());
  Tap(game->m_ButtonNext);
  EXPECT_EQ(ObjectName(), TemplateName(0));
  // The next level starts clear, and no later burst of the win follows it.
  EXPECT_FALSE(confettiPlaying());
  for (int i = 0; i < 40; ++i) {
    runner->StepSeconds(0.1);
    ASSERT_FALSE(confettiPlaying()) << "a burst " << 0.1 * (i + 1) << " s into the next level";
  }
}

TEST_F(GameScene, LossReplaysTheSameLevel) {
  Start(3);
  Tap(game->m_ButtonDrop);
  runner->StepSeconds(4);
  ASSERT_EQ(game->GameState, GameState::GameOver);
  EXPECT_EQ(_BaseController::PlayerData()->level, 3);
  EXPECT_TRUE(game->m_TryAgainObj->activeSelf());
  EXPECT_TRUE(game->m_ContinueObj->activeSelf());
  EXPECT_FALSE(game->m_NextObj->activeSelf());
  EXPECT_EQ(game->m_ImgNext->color(), GameController::kRetryColor);
  // The contact is kept where the object met the floor: under it, on the floor's top.
  ASSERT_TRUE(game->m_HasFloorContact);
  const Engine::Vec3 object = game->m_ObjectDrop->transform().position();
  EXPECT_NEAR(game->m_FloorContact.y, 0, 0.05f);
  EXPECT_LT(std::hypot(game->m_FloorContact.x - object.x, game->m_FloorContact.z - object.z), 1.0f);
  Tap(game->m_ButtonNext);
  EXPECT_EQ(game->GameState, GameState::Playing);
  EXPECT_EQ(ObjectName(), TemplateName(3));
  EXPECT_FALSE(game->m_PanelGameOver->activeSelf());
  EXPECT_FALSE(game->m_HasFloorContact);
}

TEST_F(GameScene, LevelIndexTakesTheNonNegativeRemainderAndTheLevelSaturates) {
  struct Case {
    // A plain remainder keeps the sign in C++, so -1 % 45 is -1 and no valid index; adding 45
    // gives 44. For INT_MIN the remainder is -38, which gives object 7.
    int level, object;
  } cases[] = {{-1, 44}, {-45, 0}, {46, 1}, {INT_MIN, ((INT_MIN % 45) + 45) % 45}};
  for (const Case& c : cases) {
    Start(c.level);
    EXPECT_EQ(ObjectName(), TemplateName(c.object)) << c.level;
  }
  Start(INT_MAX);
  Engine::ScopedLogCapture cap;
  // A win here would push the level past the largest int, which is undefined for signed addition.
  // The level must stay where it is, with one error logged.
  game->OnGameOver(true);
  EXPECT_EQ(_BaseController::PlayerData()->level, INT_MAX);
  EXPECT_EQ(cap->Texts(Engine::LogType::Error).size(), 1u);
}

TEST_F(GameScene, RestartDuringPrepareCancelsThePendingDrop) {
  Tap(game->m_ButtonDrop);
  runner->StepSeconds(0.5);
  EventController::RaiseEvent(EventList::GamePlay::RESTART);
  ASSERT_EQ(game->GameState, GameState::Playing);
  // The restart came at 0.5 s, before the release. Two more seconds pass both the release and the
  // start of checking, so a step left over from the cancelled drop would show in the state or in
  // the body.
  runner->StepSeconds(2.0);
  EXPECT_EQ(game->GameState, GameState::Playing);
  EXPECT_TRUE(game->m_ObjectDrop->isKinematic());
}

TEST_F(GameScene, ConfigurationWithFewerObjectsOrIconsTakesTheSafePath) {
  auto config = _BaseController::Config();
  config->objectDrops.resize(10);
  game->m_ImgLines.resize(1);
  Engine::ScopedLogCapture cap;
  game->InitLevel(15);
  EXPECT_EQ(ObjectName(), TemplateName(5));
  Plant({-1, 0, -1}, {-1, 0, 1});
  Plant({1, 0, -1}, {1, 0, 1});
  EXPECT_EQ(game->m_CurrentCountLine, 2);
  EXPECT_EQ(cap->Texts(Engine::LogType::Error).size(), 2u); // the object index, the missing second icon
}

} // namespace
