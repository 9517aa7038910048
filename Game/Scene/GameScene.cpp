// Building the game scene's objects and wiring the game controller's scene fields.
#include "Game/Scene/GameScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/ColliderComponents.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/ParticleEffect.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Text.h"
#include "Framework/EventController.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/Pool.h"
#include "Framework/StaticObjectsContainer.h"
#include "Framework/UIGroup.h"
#include "Game/FloorComponent.h"
#include "Game/GameController.h"
#include "Game/Scene/GameAssets.h"
#include "Modules/CheatCodeController.h"
#include "Modules/DeveloperModules.h"
#include "Services/ABTest/ABTestController.h"

#include <memory>

namespace Vexa {

namespace {
using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vec2;
using Engine::Vec3;

GameObject* Child(const char* name, Transform& parent) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent, false);
  return go;
}

// A UI rectangle anchored at `anchor` of its parent, its centre `offset` away.
RectTransform* Rect(const char* name, Transform& parent, Vec2 anchor, Vec2 offset, Vec2 size) {
  RectTransform* r = RectTransform::CreateObject(name, &parent);
  r->SetAnchors(anchor, anchor);
  r->SetAnchoredPosition(offset);
  r->SetSizeDelta(size);
  return r;
}

Engine::Image* AddImage(RectTransform& r, Color color, bool takesPresses) {
  auto* img = r.gameObject().AddComponent<Engine::Image>();
  img->SetColor(color);
  img->SetRaycastTarget(takesPresses);
  return img;
}

Engine::Text* AddLabel(RectTransform& parent, const char* name, const char* text, int size, Color color) {
  RectTransform* r = RectTransform::CreateObject(name, &parent.transform());
  r->StretchToParent();
  auto* label = r->gameObject().AddComponent<Engine::Text>(text);
  label->SetFontSize(size);
  label->SetAlignment(Engine::TextAnchor::MiddleCenter);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  return label;
}

void BuildGamePlay(GameObject& root, GameController& game) {
  GameObject* group = Child("GamePlay", root.transform());
  auto* gamePlay = group->AddComponent<GamePlayGroup>();

  GameObject* cameraObj = Child("Main Camera", group->transform());
  cameraObj->transform().SetPosition(SceneLayout::kCameraPosition);
  cameraObj->transform().SetEulerAngles(SceneLayout::kCameraEuler);
  auto* camera = cameraObj->AddComponent<Engine::Camera>();
  camera->SetFieldOfView(60);
  camera->SetClipPlanes(0.3f, 200.0f);
  gamePlay->mainCamera = camera;
  const Color confetti[] = {{1, 0.8f, 0.2f, 1}, {0.3f, 0.9f, 0.5f, 1}, {0.4f, 0.6f, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    GameObject* fx = Child(i == 0 ? "WinEffect1" : i == 1 ? "WinEffect2" : "WinEffect3", cameraObj->transform());
    Engine::ParticleEmission e;
    e.color = confetti[i];
    e.count = 40;
    e.lifetime = 1.2f;
    e.speed = 4;
    e.size = 0.15f;
    game.m_PsWin.emplace_back(fx->AddComponent<Engine::ParticleEffect>(e));
  }

  const float halfZ = (SceneLayout::kFloorMaxZ - SceneLayout::kFloorMinZ) / 2;
  GameObject* floor = Child("Floor", group->transform());
  floor->SetLayer(SceneLayout::kFloorLayer);
  floor->transform().SetPosition({0, -0.5f, SceneLayout::kFloorMinZ + halfZ});
  floor->transform().SetLocalScale({2 * SceneLayout::kFloorHalfX, 1, 2 * halfZ});
  floor->AddComponent<Engine::BoxCollider>(); // a unit box, sized by the object's scale
  floor->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveType::Box,
                                            std::make_shared<Engine::Material>("Floor", Color{0.82f, 0.78f, 0.7f, 1}));
  floor->AddComponent<FloorComponent>();

  GameObject* spawn = Child("SpawnPoint", group->transform());
  spawn->transform().SetPosition(SceneLayout::kSpawnPoint);
  gamePlay->transSpawn = &spawn->transform();
  GameObject* lines = Child("Lines", group->transform());
  gamePlay->lineParent = &lines->transform();
  game.m_FloorLayer = SceneLayout::kFloorMask;
}

void BuildUi(GameObject& root, GameController& game) {
  GameObject* group = Child("UI", root.transform());
  group->AddComponent<UIGroup>();
  Child("EventSystem", group->transform())->AddComponent<Engine::EventSystem>();

  RectTransform* canvasRect = RectTransform::CreateObject("Canvas", &group->transform());
  canvasRect->gameObject().AddComponent<Engine::Canvas>();
  auto* scaler = canvasRect->gameObject().AddComponent<Engine::CanvasScaler>();
  scaler->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({540, 960});
  scaler->SetMatchWidthOrHeight(0.5f);
  Transform& canvas = canvasRect->transform();

  // Five rope icons along the top edge, emptied left to right as lines are used.
  RectTransform* icons = Rect("RopeIcons", canvas, {0.5f, 1}, {0, -60}, {5 * 70, 64});
  for (int i = 0; i < GameController::kMaxLines; ++i) {
    RectTransform* icon = Rect("RopeIcon", icons->transform(), {0, 0.5f}, {35.0f + 70.0f * i, 0}, {56, 56});
    auto* img = AddImage(*icon, {0.95f, 0.6f, 0.2f, 1}, false);
    img->SetType(Engine::ImageType::Filled);
    img->SetFillMethod(Engine::FillMethod::Vertical);
    game.m_ImgLines.emplace_back(img);
  }

  // Drop, at the bottom edge where a press ray passes beside the floor.
  RectTransform* drop = Rect("ButtonDrop", canvas, {0.5f, 0}, {0, 90}, {260, 110});
  AddImage(*drop, {0.2f, 0.55f, 0.95f, 1}, true);
  AddLabel(*drop, "Label", "DROP", 40, Color::White());
  game.m_ButtonDrop = drop->gameObject().AddComponent<Engine::Button>();

  // Countdown ring and number, shown from the drop until the verdict.
  RectTransform* countDown = Rect("CountDown", canvas, {0.5f, 1}, {0, -170}, {120, 120});
  auto* ring = AddImage(*countDown, {1, 1, 1, 0.9f}, false);
  ring->SetType(Engine::ImageType::Filled);
  ring->SetFillMethod(Engine::FillMethod::Radial360);
  game.m_ImgCountDown = ring;
  game.m_TextCountDown = AddLabel(*countDown, "Number", "3", 56, Color::Black());
  game.m_CountDownObj = &countDown->gameObject();

  // Game-over panel: a dimmed screen with the verdict and the Next button.
  RectTransform* panel = RectTransform::CreateObject("PanelGameOver", &canvas);
  panel->StretchToParent();
  AddImage(*panel, {0, 0, 0, 0.35f}, false);
  game.m_PanelGameOver = &panel->gameObject();
  RectTransform* lossImage = Rect("ImageLoss", panel->transform(), {0.5f, 0.5f}, {0, 160}, {300, 120});
  game.m_ImgGO = AddImage(*lossImage, {0.9f, 0.25f, 0.2f, 1}, false);
  RectTransform* nextLabel = Rect("NextText", panel->transform(), {0.5f, 0.5f}, {0, 40}, {400, 80});
  AddLabel(*nextLabel, "Label", "LEVEL CLEAR", 44, Color::White());
  game.m_NextObj = &nextLabel->gameObject();
  RectTransform* tryAgain = Rect("TryAgainText", panel->transform(), {0.5f, 0.5f}, {0, 40}, {400, 80});
  AddLabel(*tryAgain, "Label", "TRY AGAIN", 44, Color::White());
  // The loss title belongs to the loss texts, so a win never shows it over
  // the (then disabled) loss image.
  RectTransform* lossTitle = Rect("LossTitle", tryAgain->transform(), {0.5f, 0.5f}, {0, 120}, {300, 120});
  AddLabel(*lossTitle, "Label", "OOPS!", 48, Color::White());
  game.m_TryAgainObj = &tryAgain->gameObject();
  RectTransform* cont = Rect("ContinueText", panel->transform(), {0.5f, 0.5f}, {0, -30}, {400, 60});
  AddLabel(*cont, "Label", "tap to continue", 28, Color::White());
  game.m_ContinueObj = &cont->gameObject();
  RectTransform* next = Rect("ButtonNext", panel->transform(), {0.5f, 0}, {0, 90}, {260, 110});
  game.m_ImgNext = AddImage(*next, Color::White(), true);
  AddLabel(*next, "Label", "NEXT", 40, {0.5f, 0.5f, 0.5f, 1});
  game.m_ButtonNext = next->gameObject().AddComponent<Engine::Button>();
}

void Build(const std::string& configPath, const PersistentControllers& addPersistent) {
  GameAssets assets = LoadGameAssets(configPath);
  Pool::Set<GameConfig>(assets.config);

  GameObject* statics = GameObject::Create("StaticObjectsContainer");
  auto* container = statics->AddComponent<StaticObjectsContainer>();
  container->staticControllersParent = &Child("Controllers", statics->transform())->transform();
  if (addPersistent) addPersistent(*container->staticControllersParent.Get(), assets.config);

  GameObject* root = GameObject::Create("EventController");
  auto* events = root->AddComponent<EventController>();
  events->m_SceneRootObj = root;
  auto* game = Child("GameController", root->transform())->AddComponent<GameController>();
  game->m_LinePrefab = assets.linePrefab;
  Child("CheatCodeController", root->transform())->AddComponent<CheatCodeController>();
  Child("ABTestController", root->transform())->AddComponent<ABTestController>();
  BuildGamePlay(*root, *game);
  BuildUi(*root, *game);
  game->m_CheatCode = _VexaModules::BuildDeveloperModules();
}
} // namespace

Engine::SceneEntry GameScene(std::string configPath, PersistentControllers addPersistent) {
  return {"Game", [configPath = std::move(configPath), addPersistent = std::move(addPersistent)](Engine::Scene&) {
            Build(configPath, addPersistent);
          }};
}

} // namespace Vexa
