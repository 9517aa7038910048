// Building the game scene's objects and wiring the game controller's scene fields.
#include "Game/Scene/GameScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/ColliderComponents.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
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
#include "Game/Audio/SoundController.h"
#include "Game/CheatCodeController.h"
#include "Game/FloorComponent.h"
#include "Game/GameController.h"
#include "Game/Hud/FloorMark.h"
#include "Game/Hud/GameHud.h"
#include "Game/Hud/HudSprites.h"
#include "Game/Hud/ScreenLayout.h"
#include "Game/Missions/MissionsController.h"
#include "Game/Missions/MissionsPanel.h"
#include "Game/Scene/GameAssets.h"
#include "Game/Scene/SceneBuilding.h"
#include "Game/Screens/GameScreens.h"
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
using SceneBuilding::AddImage;
using SceneBuilding::AddLabel;
using SceneBuilding::Child;
using SceneBuilding::Rect;

// What the builders hand on to each other.
struct SceneParts {
  // All three are null until BuildGamePlay fills them. BuildUi reads them to set up the layout and
  // tie the floor rings to their marks, so it has to run second.
  Engine::Camera* camera = nullptr;
  FloorMark* landing = nullptr;
  FloorMark* contact = nullptr;
};

// The palette: the scene from the materials, the UI in two accents.
constexpr Color kSky{0.15f, 0.21f, 0.32f, 1};
constexpr Color kFloor{0.8f, 0.72f, 0.6f, 1};
constexpr Color kMarker{1.0f, 0.55f, 0.15f, 1};
constexpr Color kContact{0.95f, 0.18f, 0.15f, 1};
constexpr Color kAccent{1.0f, 0.62f, 0.2f, 1};   // Drop, rope icons
constexpr Color kAccent2{0.3f, 0.8f, 0.86f, 1};  // restart, countdown ring
// The dark text colour for the RESTART label, which sits on the light kAccent2 button and has no
// shadow.
constexpr Color kInk{0.1f, 0.12f, 0.18f, 1};
constexpr Color kShadow{0, 0, 0, 0.55f};

// Builds the world half of the scene under one GamePlay object: camera, win effects, light, floor,
// floor marks, and the spawn and line parents. What others need is passed on three ways: through
// the GamePlayGroup's pointers, the controller's fields and `scene`.
void BuildGamePlay(GameObject& root, GameController& game, SceneParts& scene) {
  GameObject* group = Child("GamePlay", root.transform());
  auto* gamePlay = group->AddComponent<GamePlayGroup>();

  GameObject* cameraObj = Child("Main Camera", group->transform());
  cameraObj->transform().SetPosition(SceneLayout::kCameraPosition);
  cameraObj->transform().SetEulerAngles(SceneLayout::kCameraEuler);
  auto* camera = cameraObj->AddComponent<Engine::Camera>();
  camera->SetFieldOfView(60);
  // Whatever lies nearer than 0.3 or farther than 200 units from the camera is not drawn, so
  // moving the camera far back has to take the far plane along.
  camera->SetClipPlanes(0.3f, 200.0f);
  camera->SetBackgroundColor(kSky);
  gamePlay->mainCamera = camera;
  scene.camera = camera;
  // Bright confetti in several colours, burst one after another in front of the camera.
  const Color confetti[] = {{1, 0.82f, 0.2f, 1}, {0.35f, 0.95f, 0.5f, 1}, {0.4f, 0.65f, 1, 1},
                            {1, 0.4f, 0.65f, 1}, {1, 0.55f, 0.2f, 1}};
  int index = 0;
  for (const Color& c : confetti) {
    const std::string name = "WinEffect" + std::to_string(++index);
    // The effects are children of the camera, so they keep their place in view wherever it is
    // moved.
    GameObject* fx = Child(name.c_str(), cameraObj->transform());
    Engine::ParticleEmission e;
    e.color = c;
    e.count = 90;
    e.lifetime = 1.6f;
    e.speed = 5;
    e.size = 0.3f;
    // The controller gets the effects in the order of the colour list; a colour added there adds
    // an effect without any other change.
    game.m_PsWin.emplace_back(fx->AddComponent<Engine::ParticleEffect>(e));
  }

  // Light from nearly overhead, so shadows fall close below what casts them.
  Engine::Lighting lighting;
  // The direction points from the scene to the light. With x at 0.02 and z at -0.03 for each unit
  // of height, an object 2 units up throws its shadow only about 0.04 and 0.06 to the side.
  lighting.towardLight = {0.02f, 1.0f, -0.03f};
  lighting.light = {0.6f, 0.58f, 0.55f, 1};
  lighting.ambientSky = {0.44f, 0.46f, 0.52f, 1};
  lighting.ambientGround = {0.3f, 0.28f, 0.27f, 1};
  Child("Light", group->transform())->AddComponent<Engine::Light>(lighting);

  // Half the floor's depth serves twice, for its centre and for its full length. With limits of -4
  // and 8, for example, it is 6, which puts the centre at 2 and makes the floor 12 deep.
  const float halfZ = (SceneLayout::kFloorMaxZ - SceneLayout::kFloorMinZ) / 2;
  GameObject* floor = Child("Floor", group->transform());
  floor->SetLayer(SceneLayout::kFloorLayer);
  // The box is 1 unit thick and centred at -0.5, so its upper face lies exactly at y = 0. A change
  // to the thickness has to move the centre as well.
  floor->transform().SetPosition({0, -0.5f, SceneLayout::kFloorMinZ + halfZ});
  floor->transform().SetLocalScale({2 * SceneLayout::kFloorHalfX, 1, 2 * halfZ});
  floor->AddComponent<Engine::BoxCollider>(); // a unit box, sized by the object's scale
  floor->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveType::Box, std::make_shared<Engine::Material>("Floor", kFloor));
  floor->AddComponent<FloorComponent>();

  // The landing and contact marks, placed by the rings the UI draws for them.
  scene.landing = Child("LandingMark", group->transform())->AddComponent<FloorMark>();
  scene.contact = Child("ContactMark", group->transform())->AddComponent<FloorMark>();
  // Only this mark sets its kind; the landing mark keeps the default of FloorMark.
  scene.contact->m_Kind = FloorMark::Kind::Contact;

  GameObject* spawn = Child("SpawnPoint", group->transform());
  spawn->transform().SetPosition(SceneLayout::kSpawnPoint);
  // The group keeps pointers to these transforms, so the spawn and line objects have to live as
  // long as it does.
  gamePlay->transSpawn = &spawn->transform();
  GameObject* lines = Child("Lines", group->transform());
  gamePlay->lineParent = &lines->transform();
  // This field takes the mask while the next takes the plain layer number, the same one the floor
  // was given through SetLayer. The two are not interchangeable.
  game.m_FloorLayer = SceneLayout::kFloorMask;
  game.m_ObstacleLayer = SceneLayout::kFloorLayer;
}

// Pieces that carry a Button pass true for `takesPresses`; decoration passes false, so it does not
// catch presses meant for what lies beneath it.
Engine::Image* AddSprite(RectTransform& r, const std::shared_ptr<Engine::Sprite>& sprite, Color color, bool takesPresses) {
  Engine::Image* img = AddImage(r, color, takesPresses);
  img->SetSprite(sprite);
  return img;
}

Engine::Text* AddShadowedLabel(RectTransform& parent, const char* name, const char* text, int size, Color color) {
  Engine::Text* label = AddLabel(parent, name, text, size, color);
  label->SetShadowColor(kShadow);
  return label;
}

// Builds the canvas and everything on it, handing each widget to the HUD, the layout or the game
// controller as it is made. Creation order is drawing order, later siblings on top, so moving a
// block changes what covers what and which piece gets a press first.
void BuildUi(GameObject& root, GameController& game, SceneParts& scene, MissionsController& missions,
             const GameScreens& screens, const GameConfig& config) {
  GameObject* group = Child("UI", root.transform());
  group->AddComponent<UIGroup>();
  Child("EventSystem", group->transform())->AddComponent<Engine::EventSystem>();

  RectTransform* canvasRect = RectTransform::CreateObject("Canvas", &group->transform());
  auto* canvasComponent = canvasRect->gameObject().AddComponent<Engine::Canvas>();
  auto* scaler = canvasRect->gameObject().AddComponent<Engine::CanvasScaler>();
  scaler->SetScaleMode(Engine::CanvasScaleMode::ScaleWithScreenSize);
  // Sizes below are in units of this reference, not in pixels. A 1080 by 1920 screen is twice as
  // large both ways, so there one unit covers two pixels.
  scaler->SetReferenceResolution({540, 960});
  scaler->SetMatchWidthOrHeight(0.5f);
  Transform& canvas = canvasRect->transform();
  auto* hud = canvasRect->gameObject().AddComponent<GameHud>();
  auto* layout = canvasRect->gameObject().AddComponent<ScreenLayout>();
  layout->m_Camera = scene.camera;
  layout->m_Canvas = canvasComponent;

  const auto disc = HudSprites::Disc(), box = HudSprites::RoundedBox();
  // The floor rings, under everything else the canvas draws: a bright ring on a dark outline.
  for (auto [mark, colour] : {std::pair{scene.landing, kMarker}, std::pair{scene.contact, kContact}}) {
    // Both rings are made by the same loop and differ only in mark, name and colour.
    RectTransform* outline = Rect(mark == scene.landing ? "LandingRing" : "ContactRing", canvas, {0, 0}, {0, 0}, {60, 42});
    AddSprite(*outline, HudSprites::Ring(0.5f), {0.08f, 0.06f, 0.05f, 0.85f}, false);
    RectTransform* ring = RectTransform::CreateObject("Ring", &outline->transform());
    ring->StretchToParent();
    // On a stretched rect the size delta is added to the parent's size, so a 60 by 42 outline
    // holds a 54 by 36 ring and shows 3 units of dark edge on each side, whatever size the outline
    // is given.
    ring->SetSizeDelta({-6, -6});
    AddSprite(*ring, HudSprites::Ring(0.3f), colour, false);
    // The mark is given the outline, not the coloured ring; the ring is its child and follows
    // along when the outline is moved, resized or hidden.
    mark->m_Ring = outline;
    outline->gameObject().SetActive(false);
  }
  // After a loss a tap anywhere tries again: under the HUD, so its buttons
  // (restart, the missions) still take their presses.
  RectTransform* tap = RectTransform::CreateObject("TapToRetry", &canvas);
  tap->StretchToParent();
  // Fully transparent, yet it takes presses: the Button needs an image to be hit, and this one
  // covers the whole canvas.
  AddImage(*tap, {0, 0, 0, 0}, true);
  hud->m_PanelTap = tap->gameObject().AddComponent<Engine::Button>();
  // Inactive at first, so it catches no taps until it is switched on.
  tap->gameObject().SetActive(false);

  // Everything the player reads or presses sits inside the safe area.
  RectTransform* safe = RectTransform::CreateObject("SafeArea", &canvas);
  safe->StretchToParent();
  // The HUD holds a list of safe areas because there are two: this one and the one inside the
  // game-over panel, which lies outside `area`.
  hud->m_SafeAreas.emplace_back(safe);
  Transform& area = safe->transform();

  // The third argument is the anchor within the parent and the fourth the offset from it. Here the
  // anchor is the middle of the top edge, so a negative y goes down.
  RectTransform* levelRect = Rect("LevelText", area, {0.5f, 1}, {0, -46}, {320, 60});
  hud->m_TextLevel = AddShadowedLabel(*levelRect, "Label", "Level 1", 40, Color::White());

  RectTransform* restart = Rect("ButtonRestart", area, {0, 1}, {82, -46}, {140, 60});
  AddSprite(*restart, box, kAccent2, true);
  AddLabel(*restart, "Label", "RESTART", 24, kInk);
  hud->m_ButtonRestart = restart->gameObject().AddComponent<Engine::Button>();

  // Five rope icons below the level: a used one leaves its outline.
  RectTransform* icons = Rect("RopeIcons", area, {0.5f, 1}, {0, -124}, {5 * 70, 64});
  hud->m_Icons = icons;
  const auto outline = HudSprites::RoundedOutline();
  for (int i = 0; i < GameController::kMaxLines; ++i) {
    // The slots' centres fall at 35, 105, 175, 245 and 315 across the 350 wide strip, which leaves
    // 14 units between neighbours 56 wide.
    RectTransform* slot = Rect("RopeSlot", icons->transform(), {0, 0.5f}, {35.0f + 70.0f * i, 0}, {56, 56});
    AddSprite(*slot, outline, kAccent, false);
    RectTransform* icon = Rect("RopeIcon", slot->transform(), {0.5f, 0.5f}, {0, 0}, {56, 56});
    auto* img = AddSprite(*icon, box, kAccent, false);
    // Filled drawing lets an icon be shown in part. The outline is a separate image on the slot
    // behind it, so it stays whole as the icon empties.
    img->SetType(Engine::ImageType::Filled);
    img->SetFillMethod(Engine::FillMethod::Vertical);
    // The icons go in from left to right, so an index in m_ImgLines is also the slot's place in
    // the strip.
    game.m_ImgLines.emplace_back(img);
  }

  // The first level's goal, under the icons.
  RectTransform* goal = Rect("GoalText", area, {0.5f, 1}, {0, -184}, {480, 44});
  hud->m_TextGoal = AddShadowedLabel(*goal, "Label", "Keep it off the floor for 3 seconds", 20, Color::White());
  hud->m_TextGoal->gameObject().SetActive(false);

  // Drop, below the play band (portrait) or beside it (landscape).
  RectTransform* drop = Rect("ButtonDrop", area, {0.5f, 0}, {0, 90}, {260, 110});
  AddSprite(*drop, box, kAccent, true);
  AddShadowedLabel(*drop, "Label", "DROP", 44, Color::White());
  game.m_ButtonDrop = drop->gameObject().AddComponent<Engine::Button>();
  // The layout moves the entries of this list. Drop and the countdown are both in it, with the
  // same anchor and offset, so that one stands where the other did.
  layout->m_Buttons.emplace_back(drop);

  // The countdown takes Drop's place: a dark disc, the ring of time left, the digit.
  RectTransform* countDown = Rect("CountDown", area, {0.5f, 0}, {0, 90}, {130, 130});
  AddSprite(*countDown, disc, {0.08f, 0.1f, 0.16f, 0.85f}, false);
  RectTransform* ringRect = Rect("Ring", countDown->transform(), {0.5f, 0.5f}, {0, 0}, {130, 130});
  auto* ring = AddSprite(*ringRect, HudSprites::Ring(), kAccent2, false);
  ring->SetType(Engine::ImageType::Filled);
  ring->SetFillMethod(Engine::FillMethod::Radial360);
  // The arc is measured from the top of the circle, as on a clock face.
  ring->SetFillOrigin(Engine::Image::kRadialTop);
  game.m_ImgCountDown = ring;
  game.m_TextCountDown = AddShadowedLabel(*countDown, "Number", "3", 60, Color::White());
  // The controller gets the root of the countdown, so switching this one object shows or hides
  // disc, ring and digit together.
  game.m_CountDownObj = &countDown->gameObject();
  layout->m_Buttons.emplace_back(countDown);

  // The verdict: a banner where Drop stood (below the floor in portrait,
  // beside it in landscape), so the scene, the object and the HUD stay in
  // view. After a loss a tap anywhere on the screen tries again.
  RectTransform* panel = RectTransform::CreateObject("PanelGameOver", &canvas);
  // The panel has no image of its own and the banner's image takes no presses, so neither stops a
  // tap on its way to TapToRetry, which lies below them.
  panel->StretchToParent();
  game.m_PanelGameOver = &panel->gameObject();
  RectTransform* panelArea = RectTransform::CreateObject("SafeArea", &panel->transform());
  panelArea->StretchToParent();
  hud->m_SafeAreas.emplace_back(panelArea);
  RectTransform* banner = Rect("Banner", panelArea->transform(), {0.5f, 0}, {0, 90}, {520, 150});
  AddSprite(*banner, box, {0.1f, 0.13f, 0.22f, 0.92f}, false);
  layout->m_Banner = banner;
  // Measured from the centres, the titles span 10 to 290 of the banner's 520 units and the NEXT
  // button 310 to 510, so a wider title block would run under the button.
  RectTransform* titles = Rect("Titles", banner->transform(), {0, 0.5f}, {150, 0}, {280, 140});
  layout->m_BannerTitles = titles;
  RectTransform* lossImage = Rect("ImageLoss", titles->transform(), {0, 0.5f}, {10, 0}, {8, 100});
  game.m_ImgGO = AddSprite(*lossImage, box, {0.9f, 0.3f, 0.25f, 1}, false);
  RectTransform* nextLabel = Rect("NextText", titles->transform(), {0.5f, 0.5f}, {0, 18}, {280, 80});
  hud->m_TextVerdict = AddShadowedLabel(*nextLabel, "Label", "Level 1 clear", 40, {1, 0.85f, 0.3f, 1});
  // This is the win title, not the NEXT button; the button goes into m_ImgNext and m_ButtonNext
  // further down.
  game.m_NextObj = &nextLabel->gameObject();
  // Takes up almost the same space as the win title, so the two are readable only when one of them
  // is inactive. Each has its own object for that reason.
  RectTransform* tryAgain = Rect("TryAgainText", titles->transform(), {0.5f, 0.5f}, {0, 22}, {280, 60});
  AddShadowedLabel(*tryAgain, "Label", "OOPS!", 44, Color::White());
  game.m_TryAgainObj = &tryAgain->gameObject();
  RectTransform* cont = Rect("ContinueText", titles->transform(), {0.5f, 0.5f}, {0, -32}, {280, 44});
  AddLabel(*cont, "Label", "it hit the floor (red ring)", 20, {0.85f, 0.88f, 0.95f, 1});
  game.m_ContinueObj = &cont->gameObject();
  RectTransform* next = Rect("ButtonNext", banner->transform(), {1, 0.5f}, {-110, 0}, {200, 110});
  game.m_ImgNext = AddSprite(*next, box, kAccent, true);
  hud->m_TextNext = AddShadowedLabel(*next, "Label", "NEXT", 44, Color::White());
  game.m_ButtonNext = next->gameObject().AddComponent<Engine::Button>();
  layout->m_BannerButton = next;

  // The first level's hint: a hand whose fingertip presses on the floor and drags.
  RectTransform* hint = Rect("Hint", canvas, {0, 0}, {0, 0}, {120, 120});
  // The pivot sits on the top edge, 52/128 or about 0.41 of the way across, which is 48.75 units
  // into the 120 wide hand. Placing the rect therefore places the fingertip and not the middle of
  // the picture.
  hint->SetPivot({52.0f / 128.0f, 1});
  AddSprite(*hint, HudSprites::Hand(), {0.12f, 0.15f, 0.26f, 0.9f}, false);
  hud->m_Hint = hint;
  hint->gameObject().SetActive(false);

  // Comes before BuildGameScreens, which is handed missions.m_TextGold, so that whatever the panel
  // wires into the controller is there when it is read.
  BuildMissionsPanel(canvas, area, missions, *hud);
  BuildGameScreens(screens, canvas, area, *hud, {&nextLabel->transform(), banner, missions.m_TextGold.Get(), scene.camera},
                   config);
}

void Build(const std::string& configPath, const PersistentControllers& addPersistent) {
  // Pillars never carry the dropped object: it rests on the ropes or falls to the floor.
  if (auto* physics = Engine::PhysicsSystem::Current())
    physics->world().SetLayerCollision(SceneLayout::kLineLayer, SceneLayout::kDropLayer, false);
  GameAssets assets = LoadGameAssets(configPath);
  // Published before any object of the scene is created, so a component that looks the
  // configuration up while it is being added already finds it.
  Pool::Set<GameConfig>(assets.config);

  GameObject* statics = GameObject::Create("StaticObjectsContainer");
  auto* container = statics->AddComponent<StaticObjectsContainer>();
  container->staticControllersParent = &Child("Controllers", statics->transform())->transform();
  // The callback may be empty, and then no persistent controllers are added. It runs before the
  // EventController and its children exist, so it can rely only on the parent and the
  // configuration it is given.
  if (addPersistent) addPersistent(*container->staticControllersParent.Get(), assets.config);

  GameObject* root = GameObject::Create("EventController");
  auto* events = root->AddComponent<EventController>();
  events->m_SceneRootObj = root;
  auto* game = Child("GameController", root->transform())->AddComponent<GameController>();
  // Null when the rope-line template could not be loaded; the scene is built all the same.
  game->m_LinePrefab = assets.linePrefab;
  Child("CheatCodeController", root->transform())->AddComponent<CheatCodeController>();
  Child("ABTestController", root->transform())->AddComponent<ABTestController>();
  // After the cheat and A/B test controllers, so the missions' entries follow theirs.
  auto* missions = Child("MissionsController", root->transform())->AddComponent<MissionsController>();
  Child("SoundController", root->transform())->AddComponent<SoundController>();
  // The screens' controllers are added here, next to the others, and BuildUi later hands them to
  // BuildGameScreens together with the canvas they are shown on.
  const GameScreens screens = AddGameScreens(root->transform());
  SceneParts scene;
  BuildGamePlay(*root, *game, scene);
  BuildUi(*root, *game, scene, *missions, screens, *assets.config);
  game->m_CheatCode = _VexaModules::BuildDeveloperModules();
}
} // namespace

Engine::SceneEntry GameScene(std::string configPath, PersistentControllers addPersistent) {
  // Path and callback are moved into the closure because it runs after GameScene has returned.
  // Each run calls Build again, which reads the configuration file afresh.
  return {"Game", [configPath = std::move(configPath), addPersistent = std::move(addPersistent)](Engine::Scene&) {
            Build(configPath, addPersistent);
          }};
}

} // namespace Vexa
