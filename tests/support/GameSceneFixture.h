// The game scene loaded from the checkout's assets in a fresh runner, with a
// scripted input source and helpers to press at floor points and on buttons.
#pragma once
#include "Engine/Runtime/Runner.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Random/Random.h"
#include "Engine/Ui/RectTransform.h"
#include "Framework/Controllers.h"
#include "Framework/GameConfig.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/Pool.h"
#include "Game/GameController.h"
#include "Game/Scene/GameScene.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace VexaTest {

using Vexa::_BaseController;
using Vexa::GameController;
using Vexa::GameState;

// Plays the game scene through pointer input: helpers turn world points and buttons into screen
// positions, queue a gesture on `input` and step the runner until the script is used up. SetUp
// starts level 0, and a test may call Start again for another level. That replaces the runner and
// the input, so a copy of `game` taken earlier must not be used afterwards.
class GameSceneTest : public ::testing::Test {
protected:
  void SetUp() override { Start(0); }

  void Start(int level) {
    // Without this the new runner would be built while the old one still exists, since the
    // assignment below destroys the old one last.
    runner.reset();
    Engine::Random::InitState(5);
    runner = std::make_unique<Engine::Runner>();
    input = std::make_shared<Engine::ScriptedInputSource>();
    Engine::Input::SetSource(input);
    Vexa::Pool::Set<Vexa::PlayerSecret>(std::make_shared<Vexa::PlayerSecret>());
    // Set before the scene loads, so the game starts on this level.
    _BaseController::PlayerData()->level = level;
    runner->SetBuildList({Vexa::GameScene(VexaTest::SourceDir() + "/assets/GameConfig.json")});
    runner->LoadScene(0);
    runner->Step();
    game = Controllers::Get<GameController>();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->GameState, GameState::Playing);
  }

  Engine::Vec2 Screen(Engine::Vec3 world) const {
    const Engine::Vec3 s = _BaseController::GamePlay()->mainCamera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static Engine::Vec2 Centre(const Engine::Ref<Engine::Button>& button) {
    const Engine::Rect r = button->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  void Play() {
    while (!input->Finished()) runner->Step();
    // One more frame lets the game act on the end of the script.
    runner->Step();
  }
  void Plant(Engine::Vec3 from, Engine::Vec3 to) {
    // Both points are projected before the gesture plays, so a camera moving during the drag would
    // not shift the target.
    input->Press(Screen(from)).MoveTo(Screen(to)).Hold(2).Release();
    Play();
  }
  void Tap(const Engine::Ref<Engine::Button>& button) {
    input->Press(Centre(button)).Release();
    Play();
  }
  std::string ObjectName() const { return game->m_ObjectDrop->gameObject().GetName() + ""; }
  std::string TemplateName(int index) const {
    // Matches the name of an instantiated copy; `index` must be a valid position in the list.
    return _BaseController::Config()->objectDrops[static_cast<std::size_t>(index)]->GetName() + "(Clone)";
  }

  std::unique_ptr<Engine::Runner> runner;
  std::shared_ptr<Engine::ScriptedInputSource> input;
  GameController* game = nullptr;
};

} // namespace VexaTest
