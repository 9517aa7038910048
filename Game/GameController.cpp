// Level set-up and clearing, input and countdown, planting and dragging the
// lines, the drop sequence on game time, and the verdict.
#include "Game/GameController.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/ColliderComponents.h"
#include "Engine/Random/Random.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Ui/EventSystem.h"
#include "Framework/Controllers.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Framework/GameConfig.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/PrefabHelper.h"
#include "Framework/StringHelper.h"
#include "Game/FloorComponent.h"
#include "Helpers/InputHelper.h"
#include "Modules/ModuleController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Vexa {

namespace {
// Runs one puzzle round as a state machine. InitLevel clears the old round, builds the new one and
// enters Playing, where BehaviourUpdate turns presses into lines and drag targets that
// BehaviourFixedUpdate applies. OnDrop enters Prepare and schedules StartDrop, which schedules
// StartCheck, which enters Checking. From there either a floor contact event or the end of the
// countdown calls OnGameOver, and the next button or a RESTART event leads back to InitLevel.
void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}
} // namespace

GameController::GameController() { m_ListLine.reserve(kMaxLines); }

// Passes only the base on from the other controller; the members here start from their default
// initialisers. A new scene field therefore has to be listed in SceneSettings to reach a clone.
GameController::GameController(const GameController& other) : ComponentOf(other) { m_ListLine.reserve(kMaxLines); }

void GameController::LocateController() { Controllers::Add<GameController>(this); }

void GameController::OnEventRaise(std::string_view gameEvent, const EventParam& param) {
  if (gameEvent == EventList::GamePlay::COLLISION) {
    // Contacts count only while Checking. Those in the half second between release and check are
    // ignored, and so are those after the verdict, which keeps it to one per round.
    if (GameState != Vexa::GameState::Checking) return;
    // A contact without a point still loses; m_HasFloorContact then stays false, as OnClearAll
    // left it.
    if (const auto* point = std::any_cast<Engine::Vec3>(&param.p0)) {
      m_FloorContact = *point;
      m_HasFloorContact = true;
    }
    OnGameOver(false);
  } else if (gameEvent == EventList::GamePlay::RESTART) {
    InitLevel(PlayerData()->level);
  }
}

void GameController::BehaviourAwake() {
  PrefabHelper::SetUpPrefab(m_LinePrefab);
  if (auto config = Config())
    for (const auto& entry : config->objectDrops) PrefabHelper::SetUpPrefab(entry);
  // The state test makes a second click harmless: OnDrop has already moved on to Prepare, so no
  // second drop sequence is scheduled.
  if (m_ButtonDrop) m_ButtonDrop->onClick().AddListener([this] {
      if (GameState == Vexa::GameState::Playing) OnDrop();
    });
  // One handler serves both outcomes, since OnGameOver has already raised the stored level after a
  // win and left it alone after a loss.
  if (m_ButtonNext) m_ButtonNext->onClick().AddListener([this] { InitLevel(PlayerData()->level); });
}

void GameController::BehaviourStart() { InitLevel(PlayerData()->level); }

const _VexaModules::CheatCode* GameController::CheatPanel() const {
  if (const _VexaModules::CheatCode* live = _VexaModules::ModuleController::cheatCode.Get()) return live;
  return m_CheatCode.Get();
}

void GameController::BehaviourUpdate(float deltaTime) {
  // Prepare passes this test but matches no branch below: in that state the drop sequence advances
  // through its delayed calls alone.
  if (GameState == Vexa::GameState::Init || GameState == Vexa::GameState::GameOver) return;
  const _VexaModules::CheatCode* panel = CheatPanel();
  if (panel && panel->showCheatCodeState() == _VexaModules::ShowCheatCodeState::ShowCheatCode) return;
  if (GameState == Vexa::GameState::Playing) {
    if (!InputHelper::IsClickDown() || (panel && panel->CoversGame())) {
      ResetStatus();
      return;
    }
    GamePlayGroup* gamePlay = GamePlay();
    Engine::Camera* camera = gamePlay ? gamePlay->mainCamera.Get() : nullptr;
    if (!camera) return;
    m_Ray = camera->ScreenPointToRay(InputHelper::GetClickScreenPos());
    // A miss changes nothing, so a dragged line keeps its last target. A press that began off the
    // floor can still plant once it slides onto it.
    if (!Engine::Physics::Raycast(m_Ray.origin, m_Ray.direction, m_RaycastHits, kRayReach, m_FloorLayer)) return;
    const Engine::Vec3 p = m_RaycastHits.point;
    // Nothing stands on an obstacle: a drag over one leaves the line where it was.
    if (IsOnObstacle(p.x, p.z)) {
      if (!m_IsClickDown) m_IsPressTaken = true;
      return;
    }
    // The height is fixed at kLineHeight whatever the ray hit, so a line's target moves only in x
    // and z.
    m_CLickPos = {p.x, kLineHeight, p.z};
    // The frame that plants a line only sets m_IsClickDown; dragging starts on a later frame with
    // the press still held. A one-frame tap thus leaves the line where it was planted. If
    // SpawnLine failed, m_LineSelecting is empty and nothing more is planted until release.
    if (m_IsClickDown) {
      if (m_LineSelecting) m_IsDragging = true;
    } else if (m_CurrentCountLine < m_LineBudget) {
      // A press on a panel or an obstacle belongs to it, until released.
      if (!m_IsPressTaken) m_IsPressTaken = IsPressOverUi();
      if (m_IsPressTaken) return;
      m_IsClickDown = true;
      SpawnLine(m_CLickPos);
    }
  } else if (GameState == Vexa::GameState::Checking) {
    // Whole seconds are compared so that a tick is raised only when the shown number changes. From
    // 3.0, a step of 0.02 gives 2.98 and raises 2; going from 1.01 to 0.99 raises 0. A step that
    // reaches zero or less raises no tick and goes straight to the win.
    const int shownBefore = static_cast<int>(m_TimeChecking);
    m_TimeChecking -= deltaTime;
    if (m_ImgCountDown) m_ImgCountDown->SetFillAmount(m_TimeChecking / kCheckSeconds);
    if (m_TextCountDown) m_TextCountDown->SetText(StringHelper::GetNumber(static_cast<int>(m_TimeChecking)));
    if (const int shown = static_cast<int>(m_TimeChecking); shown != shownBefore && m_TimeChecking > 0)
      EventController::RaiseEvent(EventList::GamePlay::COUNTDOWN_TICK, EventParam(this, shown));
    if (m_TimeChecking <= 0) OnGameOver(true);
  }
}

void GameController::BehaviourFixedUpdate(float) {
  // Moves the line on the fixed step, towards the newest position BehaviourUpdate stored;
  // positions overwritten between two steps are skipped.
  if (m_LineSelecting && m_IsDragging) m_LineSelecting->MoveToTarget(m_CLickPos);
}

bool GameController::IsPressOverUi() {
  Engine::EventSystem* events = Engine::EventSystem::current();
  const Engine::Vec3 press = InputHelper::GetClickScreenPos();
  // Without an event system no press counts as over the UI, so floor presses still plant.
  return events && events->IsOverRaycastTarget({press.x, press.y});
}

void GameController::ResetStatus() {
  m_IsPressTaken = false;
  m_IsClickDown = false;
  m_IsDragging = false;
  // Only lets go of the line; it stays planted and listed in m_ListLine.
  m_LineSelecting.Reset();
}

void GameController::SetPillarMat() {
  const int index = Game()->pillarMat;
  for (auto& line : m_ListLine)
    if (line) line->SetPillarMat(index);
}

void GameController::SetRopeMat() {
  const int index = Game()->ropeMat;
  for (auto& line : m_ListLine)
    if (line) line->SetRopeMat(index);
}

int GameController::ObjectIndexOf(int level) {
  // The remainder takes the sign of the level, hence the correction below: 46 gives 1, 45 gives 0,
  // and -1 gives -1, which becomes 44.
  const int index = level % kLevelObjects;
  return index < 0 ? index + kLevelObjects : index;
}

void GameController::InitLevel(int level) {
  // Must come first: it cancels the old drop sequence and empties the lists that the code below
  // fills again.
  OnClearAll();
  auto config = Config();
  const std::size_t count = config ? config->objectDrops.size() : 0;
  if (count == 0) {
    Engine::Log::Error("GameController: the configuration has no drop objects", this);
  } else {
    auto index = static_cast<std::size_t>(ObjectIndexOf(level));
    if (index >= count) {
      Engine::Log::Error("GameController: level " + std::to_string(level) + " needs drop object " +
                             std::to_string(index) + " but the configuration holds " + std::to_string(count),
                         this);
      // Wraps to an object that exists: with 10 configured, index 12 becomes 2. The level setup
      // below is read with the wrapped index, so object and setup stay a pair.
      index %= count;
    }
    GamePlayGroup* gamePlay = GamePlay();
    Engine::Transform* spawn = gamePlay ? gamePlay->transSpawn.Get() : nullptr;
    const LevelSetup& setup = config->LevelAt(index);
    // Keeps the budget between 1 and kMaxLines: a configured 0 becomes 1 and a 9 becomes 5. The
    // icon slots below follow it, so a budget of 3 shows slots 0 to 2 and hides the rest.
    m_LineBudget = std::clamp(setup.lineBudget, 1, kMaxLines);
    for (std::size_t i = 0; i < m_ImgLines.size(); ++i)
      if (Engine::Transform* slot = m_ImgLines[i] ? m_ImgLines[i]->transform().parent() : nullptr)
        slot->gameObject().SetActive(static_cast<int>(i) < m_LineBudget);
    m_Obstacles = setup.obstacles;
    for (const FloorObstacle& block : m_Obstacles) SpawnObstacle(block);
    if (Engine::GameObject* tmpl = config->objectDrops[index].Get()) {
      Engine::GameObject* object = Engine::World::Current().Instantiate(*tmpl, spawn);
      // The level's hang point and rotation are set after instantiation, replacing the pose the
      // template brought along.
      object->transform().SetPosition(setup.hangPoint);
      object->transform().SetEulerAngles(setup.rotation);
      m_ObjectDrop = object->GetComponent<Engine::Rigidbody>();
    } else {
      Engine::Log::Error("GameController: drop object " + std::to_string(index) + " is missing", this);
    }
  }
  // Reached on the error paths too, so the round opens for input even when no object could be
  // made.
  GameState = Vexa::GameState::Playing;
}

void GameController::OnClearAll() {
  ResetStatus();
  m_HasFloorContact = false;
  // A restart during the drop must not let the old sequence release the new object.
  CancelInvoke(m_StartDropCall);
  CancelInvoke(m_StartCheckCall);
  m_StartDropCall = {};
  m_StartCheckCall = {};
  // The last win's confetti does not fall on the next level.
  StopCoroutine(m_WinEffect);
  m_WinEffect = {};
  for (auto& effect : m_PsWin)
    if (effect) effect->Stop();
  if (m_ButtonDrop) m_ButtonDrop->gameObject().SetActive(true);
  SetActive(m_CountDownObj, false);
  SetActive(m_PanelGameOver, false);
  // Lines were made by PrefabHelper::Clone and go back through PrefabHelper; obstacles were
  // created directly and are destroyed through the world.
  for (auto& line : m_ListLine)
    if (line) PrefabHelper::Destroy(&line->gameObject());
  m_ListLine.clear();
  for (auto& block : m_ObstacleObjects)
    if (block) Engine::World::Current().Destroy(block.Get());
  m_ObstacleObjects.clear();
  m_Obstacles.clear();
  m_CurrentCountLine = 0;
  // StartCheck does not set the timer, so the full three seconds for the next countdown come from
  // here.
  m_TimeChecking = kCheckSeconds;
  if (m_ImgCountDown) m_ImgCountDown->SetFillAmount(1);
  for (auto& img : m_ImgLines)
    if (img) img->SetFillAmount(1);
  if (Engine::Rigidbody* previous = m_ObjectDrop.Get()) {
    previous->SetVelocity({0, 0, 0});
    previous->SetAngularVelocity({0, 0, 0});
    Engine::World::Current().Destroy(&previous->gameObject());
  }
  m_ObjectDrop.Reset();
}

// Edges count as on the block: one at x = 1 with width 2 covers 0 to 2 inclusive. Blocks are taken
// as aligned with the axes, as SpawnObstacle sets no rotation.
bool GameController::IsOnObstacle(float x, float z) const {
  for (const FloorObstacle& block : m_Obstacles)
    if (std::fabs(x - block.x) <= block.width / 2 && std::fabs(z - block.z) <= block.depth / 2) return true;
  return false;
}

void GameController::SpawnObstacle(const FloorObstacle& block) {
  GamePlayGroup* gamePlay = GamePlay();
  Engine::GameObject* go = Engine::GameObject::Create("Obstacle");
  if (gamePlay) go->transform().SetParent(&gamePlay->transform(), false);
  go->SetLayer(m_ObstacleLayer);
  // The box is centred on its position, so raising it by half its height stands it on the floor: a
  // height of 0.6 puts the centre at 0.3.
  go->transform().SetPosition({block.x, block.height / 2, block.z});
  go->transform().SetLocalScale({block.width, block.height, block.depth});
  go->AddComponent<Engine::BoxCollider>();
  // Built on the first call and shared by the obstacles of every later level, so changing it would
  // recolour them all.
  static const auto material = std::make_shared<Engine::Material>("Obstacle", Engine::Color{0.42f, 0.4f, 0.44f, 1});
  go->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveType::Box, material);
  go->AddComponent<FloorComponent>(); // touching it is touching the floor
  m_ObstacleObjects.emplace_back(go);
}

// Both early returns come before m_CurrentCountLine is raised, so a line that could not be made
// uses up none of the budget and raises no event.
void GameController::SpawnLine(Engine::Vec3 posSpawn) {
  Engine::GameObject* copy = PrefabHelper::Clone(m_LinePrefab);
  if (!copy) return;
  GamePlayGroup* gamePlay = GamePlay();
  if (gamePlay && gamePlay->lineParent) copy->transform().SetParent(gamePlay->lineParent.Get(), true);
  LineComponent* line = copy->GetComponent<LineComponent>();
  if (!line) {
    Engine::Log::Error("GameController: the line template has no LineComponent", this);
    PrefabHelper::Destroy(copy);
    return;
  }
  m_LineSelecting = line;
  line->Init(posSpawn);
  m_ListLine.emplace_back(line);
  // The count before the increment is the icon's index: the first line drains icon 0, and the
  // event below then reports 1.
  if (m_CurrentCountLine >= 0 && static_cast<std::size_t>(m_CurrentCountLine) < m_ImgLines.size())
    StartCoroutine(IEReduceLine(m_ImgLines[static_cast<std::size_t>(m_CurrentCountLine)]));
  else
    Engine::Log::Error("GameController: no rope icon for line " + std::to_string(m_CurrentCountLine), this);
  m_CurrentCountLine += 1;
  EventController::RaiseEvent(EventList::GamePlay::LINE_PLANTED, EventParam(this, m_CurrentCountLine));
}

// Empties a rope icon over about one second, one frame's time per step. The reference is taken by
// value because the coroutine lives on after SpawnLine returns; it is tested each frame in case
// the image has gone.
Engine::Routine GameController::IEReduceLine(Engine::Ref<Engine::Image> img) {
  float value = 1.0f;
  for (;;) {
    if (value <= 0) co_return;
    value -= Engine::Time::deltaTime();
    if (img) img->SetFillAmount(value);
    co_await Engine::NextFrame();
  }
}

void GameController::OnDrop() {
  // Leaving Playing first stops new lines from being planted. Counted from here, the object is
  // released after 1 second, checking starts at 1.5, and an undisturbed countdown wins at about
  // 4.5.
  GameState = Vexa::GameState::Prepare;
  if (m_TextCountDown) m_TextCountDown->SetText(StringHelper::GetNumber(static_cast<int>(kCheckSeconds)));
  SetActive(m_CountDownObj, true);
  if (m_ButtonDrop) m_ButtonDrop->gameObject().SetActive(false);
  for (auto& line : m_ListLine)
    if (line) line->TweenPrepareDrop();
  m_StartDropCall = Invoke([this] { StartDrop(); }, kDropDelay);
  EventController::RaiseEvent(EventList::GamePlay::LINES_RISE, EventParam(this, m_CurrentCountLine));
}

void GameController::StartDrop() {
  m_StartDropCall = {};
  // The body starts to fall here while the state is still Prepare; StartCheck opens the verdict
  // kCheckDelay later.
  if (m_ObjectDrop) m_ObjectDrop->SetKinematic(false);
  m_StartCheckCall = Invoke([this] { StartCheck(); }, kCheckDelay);
  EventController::RaiseEvent(EventList::GamePlay::OBJECT_RELEASED, EventParam(this, m_CurrentCountLine));
}

void GameController::StartCheck() {
  m_StartCheckCall = {};
  GameState = Vexa::GameState::Checking;
  // BehaviourUpdate raises ticks only on a change of number, so the opening 3 has to be raised
  // here.
  EventController::RaiseEvent(EventList::GamePlay::COUNTDOWN_TICK, EventParam(this, static_cast<int>(kCheckSeconds)));
}

void GameController::OnGameOver(bool isWin) {
  // Set before anything else, so that further contacts and countdown frames no longer reach a
  // verdict.
  GameState = Vexa::GameState::GameOver;
  // Freezes the object where it is, under the result panel.
  if (m_ObjectDrop) m_ObjectDrop->SetKinematic(true);
  if (isWin) {
    auto player = PlayerData();
    // Guards the increment against signed overflow. The level is raised before LEVEL_WON goes out,
    // so listeners already find the next level in the player data.
    if (player->level < std::numeric_limits<int>::max()) player->level += 1;
    else Engine::Log::Error("GameController: the level number is at its largest and stays there", this);
  }
  if (m_ImgGO) m_ImgGO->SetEnabled(!isWin);
  // The banner's button: orange to go on, the restart button's blue to try again.
  if (m_ImgNext) m_ImgNext->SetColor(isWin ? kGoOnColor : kRetryColor);
  SetActive(m_PanelGameOver, true);
  SetActive(m_NextObj, isWin);
  SetActive(m_TryAgainObj, !isWin);
  SetActive(m_ContinueObj, !isWin);
  SetActive(m_CountDownObj, false);
  if (isWin) {
    m_WinEffect = StartCoroutine(IEEffectWin());
    EventController::RaiseEvent(EventList::GamePlay::LEVEL_WON, EventParam(this, m_CurrentCountLine));
  } else {
    EventController::RaiseEvent(EventList::GamePlay::LEVEL_LOST, EventParam(this, m_CurrentCountLine));
  }
}

Engine::Routine GameController::IEEffectWin() {
  co_await Engine::WaitForSeconds(0.5);
  // Bursts run one after another: the first at 0.5 seconds, the second between 1.25 and 1.5. An
  // empty slot shows nothing but still takes its wait, leaving a gap in the rhythm.
  for (std::size_t i = 0; i < m_PsWin.size(); ++i) {
    if (Engine::ParticleEffect* effect = m_PsWin[i].Get()) {
      const float x = Engine::Random::Range(-2.5f, 2.5f);
      const float y = Engine::Random::Range(-4.5f, 4.5f);
      effect->transform().SetLocalPosition({x, y, 10});
      effect->Play();
      EventController::RaiseEvent(EventList::GamePlay::CONFETTI_BURST, EventParam(this, static_cast<int>(i)));
    }
    co_await Engine::WaitForSeconds(Engine::Random::Range(0.75f, 1.0f));
  }
}

} // namespace Vexa
