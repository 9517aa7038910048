// The puzzle: one level at a time, the level's object hangs over the floor;
// presses on the floor plant up to the level's number of rope lines (five at
// most) and drags stretch them (presses on a UI panel over the floor or on
// one of the level's floor obstacles plant nothing); Drop lifts the lines,
// releases the object and watches the floor for three seconds: a floor
// contact loses, the countdown running out wins. Planted lines and wins are
// raised as events for whoever counts them.
#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Routine.h"
#include "Engine/Math/Ray.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Render/ParticleEffect.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Text.h"
#include "Framework/EventInterfaces.h"
#include "Framework/GameConfig.h"
#include "Framework/_BaseController.h"
#include "Game/LineComponent.h"
#include "Modules/CheatCode.h"

#include <cstdint>
#include <vector>

namespace Vexa {

enum class GameState : std::int32_t { Init = 0, Playing = 1, Prepare = 2, Checking = 3, GameOver = 4 };

class GameController final : public Engine::ComponentOf<GameController, _BaseController>,
                             public IController,
                             public IEventListener,
                             public IEventAwake,
                             public IEventUpdate,
                             public IEventStart,
                             public IEventFixedUpdate {
public:
  static constexpr int kMaxLines = 5;
  static constexpr float kLineHeight = 1.25f;
  static constexpr float kRayReach = 100.0f;
  static constexpr float kCheckSeconds = 3.0f;
  static constexpr float kDropDelay = 1.0f;
  static constexpr float kCheckDelay = 0.5f;
  static constexpr int kLevelObjects = 45;
  static constexpr Engine::Color kGoOnColor{1.0f, 0.62f, 0.2f, 1};
  static constexpr Engine::Color kRetryColor{0.3f, 0.8f, 0.86f, 1};

  // Scene settings.
  Engine::Ref<Engine::GameObject> m_LinePrefab;
  std::vector<Engine::Ref<Engine::Image>> m_ImgLines;
  std::uint32_t m_FloorLayer = 0;
  int m_ObstacleLayer = 0; // the floor's layer: a press finds the obstacle's top
  // Run-time state.
  Engine::SceneRaycastHit m_RaycastHits;
  Engine::Ray m_Ray;
  bool m_IsClickDown = false;
  bool m_IsDragging = false;
  Engine::Vec3 m_CLickPos{};
  Engine::Ref<LineComponent> m_LineSelecting;
  std::vector<Engine::Ref<LineComponent>> m_ListLine;
  int m_CurrentCountLine = 0;
  int m_LineBudget = kMaxLines; // the level's lines
  std::vector<FloorObstacle> m_Obstacles; // the level's blocks on the floor
  float m_TimeChecking = kCheckSeconds;
  Vexa::GameState GameState = Vexa::GameState::Init;
  Engine::Ref<Engine::Rigidbody> m_ObjectDrop;
  // Where the floor was touched on the last loss (set with the verdict).
  Engine::Vec3 m_FloorContact{};
  bool m_HasFloorContact = false;
  // Scene settings.
  Engine::Ref<Engine::Button> m_ButtonDrop;
  Engine::Ref<Engine::Button> m_ButtonNext;
  // The developer panel: while it is open the game takes no input and the
  // countdown stands still; while the access-code prompt or the log viewer
  // covers the game, presses are ignored.
  Engine::Ref<_VexaModules::CheatCode> m_CheatCode;
  std::vector<Engine::Ref<Engine::ParticleEffect>> m_PsWin;
  Engine::Ref<Engine::GameObject> m_CountDownObj;
  Engine::Ref<Engine::GameObject> m_TryAgainObj;
  Engine::Ref<Engine::GameObject> m_ContinueObj;
  Engine::Ref<Engine::GameObject> m_NextObj;
  Engine::Ref<Engine::GameObject> m_PanelGameOver;
  Engine::Ref<Engine::Text> m_TextCountDown;
  Engine::Ref<Engine::Image> m_ImgCountDown;
  Engine::Ref<Engine::Image> m_ImgGO;
  Engine::Ref<Engine::Image> m_ImgNext;

  GameController();
  // A copy's run-time state starts fresh; Clone copies the scene settings.
  GameController(const GameController& other);
  static constexpr auto SceneSettings() {
    return std::tuple(&GameController::m_LinePrefab, &GameController::m_ImgLines, &GameController::m_FloorLayer, &GameController::m_ObstacleLayer,
                      &GameController::m_ButtonDrop, &GameController::m_ButtonNext, &GameController::m_CheatCode,
                      &GameController::m_PsWin, &GameController::m_CountDownObj, &GameController::m_TryAgainObj,
                      &GameController::m_ContinueObj, &GameController::m_NextObj, &GameController::m_PanelGameOver,
                      &GameController::m_TextCountDown, &GameController::m_ImgCountDown, &GameController::m_ImgGO,
                      &GameController::m_ImgNext);
  }

  // Lifecycle and events.
  void LocateController() override;
  bool IsActive() override { return gameObject().activeSelf(); }
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
  void BehaviourAwake() override;
  void BehaviourStart() override;
  void BehaviourUpdate(float deltaTime) override;
  void BehaviourFixedUpdate(float deltaTime) override;

  // Re-apply the current materials of Game to every planted line.
  void SetPillarMat();
  void SetRopeMat();

  void InitLevel(int level);
  void OnClearAll();
  void SpawnLine(Engine::Vec3 posSpawn);
  void OnDrop();
  void StartDrop();
  void StartCheck();
  void OnGameOver(bool isWin);
  void ResetStatus();

  // The point (x, z) lies on one of the level's obstacles.
  bool IsOnObstacle(float x, float z) const;
  // The object index a level plays: the non-negative remainder of level / 45.
  static int ObjectIndexOf(int level);
  // The press is over a UI graphic that takes presses (a panel or button).
  static bool IsPressOverUi();


private:
  // The live panel (the persistent one once a scene was loaded again), else
  // the scene's own; null without a developer modules root.
  const _VexaModules::CheatCode* CheatPanel() const;

  void SpawnObstacle(const FloorObstacle& block);
  Engine::Routine IEReduceLine(Engine::Ref<Engine::Image> img);
  Engine::Routine IEEffectWin();

  // The current press began over a UI graphic or an obstacle: it plants
  // nothing until released.
  bool m_IsPressTaken = false;
  // The pending drop-sequence calls, cancelled when the level is cleared.
  Engine::RoutineHandle m_WinEffect; // the confetti bursts, ended when the next level starts
  Engine::InvokeHandle m_StartDropCall;
  Engine::InvokeHandle m_StartCheckCall;
  std::vector<Engine::Ref<Engine::GameObject>> m_ObstacleObjects;
};

} // namespace Vexa
