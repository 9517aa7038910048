// The demo scene's objects and its two small behaviours.
#include "Engine/Graphics/DemoScene.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Physics/RopeComponent.h"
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


#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {

namespace {
// Fills a scene from code with a camera, coloured primitives, a rope between two pillars, looping
// sparks and two kinds of interface. BuildDemoScene is the entry point; it places the world
// objects, then calls BuildUi for the canvas and adds the overlay, which draws from OnGUI instead.
// The helpers create one object, set its common properties and return it or a component of it, so
// that the caller can finish it. No pointer is kept here once building ends.
class DemoOverlay : public ComponentOf<DemoOverlay> {
public:
  void OnGUI() override { Gui::Box({10, 170, 170, 34}, "engine demo"); }
};

GameObject* Primitive(const char* name, PrimitiveType type, Color color, Vec3 position, Vec3 scale = Vec3::One(),
                      Vec3 euler = {}) {
  GameObject* go = GameObject::Create(name);
  // Each call makes its own material, so changing one object's colour leaves the others alone.
  go->AddComponent<MeshRenderer>(type, std::make_shared<Material>(name, color));
  go->transform().SetPosition(position);
  go->transform().SetLocalScale(scale);
  go->transform().SetEulerAngles(euler);
  return go;
}

// A white ring on a clear ground, for the countdown: drawn from its pixels,
// not as a flat colour.
std::shared_ptr<Sprite> RingSprite() {
  constexpr int kSize = 128;
  // Starts as opaque white; the loop writes only the alpha byte, so the image's colour can tint
  // the ring.
  std::vector<std::uint8_t> px(static_cast<std::size_t>(kSize * kSize * 4), 255);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples pixel centres and maps them to -1..1. Column 0 gives about -0.992 and column 127
      // about 0.992, which keeps the ring symmetric.
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
      const float r = std::sqrt(dx * dx + dy * dy);
      // Two ramps, each one pixel wide, multiply into a soft-edged band between radius 0.68 and 1.
      // One unit is 64 pixels, so r = 0.99 gives 0.64 * 1, an alpha of 163; r = 0.84 is fully
      // opaque and the centre is clear.
      const float inside = std::clamp((1.0f - r) * kSize * 0.5f, 0.0f, 1.0f) * std::clamp((r - 0.68f) * kSize * 0.5f, 0.0f, 1.0f);
      // Four bytes per pixel with alpha last: x = 2, y = 1 writes byte 130 * 4 + 3 = 523. The
      // clamps keep the value within 0 to 255 before the cast.
      px[static_cast<std::size_t>((y * kSize + x) * 4 + 3)] = static_cast<std::uint8_t>(inside * 255.0f);
    }
  return Sprite::Create(std::make_shared<Texture>("Ring", kSize, kSize, std::move(px)));
}

RectTransform* UiRect(const char* name, Transform& parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  RectTransform* rt = RectTransform::CreateObject(name, &parent);
  // Both anchors are the same point, so the rectangle does not stretch with its parent and the
  // size delta is its actual size.
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

Text* Label(const char* name, Transform& parent, const char* text, int size) {
  RectTransform* rt = RectTransform::CreateObject(name, &parent);
  // The label fills its parent, so centred text stays in the middle whatever size the parent has.
  rt->StretchToParent();
  Text* t = rt->gameObject().AddComponent<Text>(text);
  t->SetFontSize(size);
  t->SetAlignment(TextAnchor::MiddleCenter);
  return t;
}

void BuildUi() {
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  RectTransform* canvasRect = RectTransform::CreateObject("Canvas");
  canvasRect->gameObject().AddComponent<Canvas>();
  auto* scaler = canvasRect->gameObject().AddComponent<CanvasScaler>();
  scaler->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  // Sizes below are in units of a 540 by 960 screen. At 1080 by 1920 both ratios are 2, so
  // everything doubles; for other shapes, 0.5 weighs width and height equally.
  scaler->SetReferenceResolution({540, 960});
  scaler->SetMatchWidthOrHeight(0.5f);
  Transform& canvas = canvasRect->transform();

  RectTransform* bar = RectTransform::CreateObject("Bar", &canvas);
  // Anchored from the top-left to the top-right corner, so the width follows the canvas and the
  // size delta adds 0 to it. With the pivot on the top edge, the bar hangs 84 units down.
  bar->SetAnchors({0, 1}, {1, 1});
  bar->SetPivot({0.5f, 1});
  bar->SetSizeDelta({0, 84});
  bar->gameObject().AddComponent<Image>()->SetColor({0.08f, 0.1f, 0.16f, 0.85f});
  Label("Title", bar->transform(), "Level 12", 40)->SetColor(Color::White());

  // Measured from the top-right corner: 20 units in from the side, and 104 down, which leaves 20
  // below the 84-unit bar.
  RectTransform* ring = UiRect("Ring", canvas, {1, 1}, {1, 1}, {-20, -104}, {110, 110});
  auto* fill = ring->gameObject().AddComponent<Image>(RingSprite());
  // The fill method, origin and amount take effect through the filled type; 0.7 shows 70 percent
  // of the circle.
  fill->SetType(ImageType::Filled);
  fill->SetFillMethod(FillMethod::Radial360);
  fill->SetFillOrigin(Image::kRadialTop);
  fill->SetFillAmount(0.7f);
  fill->SetColor({0.3f, 0.9f, 0.45f, 1});
  Label("Count", ring->transform(), "3", 56)->SetColor(Color::White());

  for (int i = 0; i < 5; ++i) {
    // A step of 56 with icons 44 wide leaves gaps of 12. The left edges fall at 20, 76, 132, 188
    // and 244, so the row ends at 288, clear of the ring, which starts at 410 on the reference
    // width.
    RectTransform* icon = UiRect("Icon", canvas, {0, 1}, {0, 1}, {20.0f + 56.0f * static_cast<float>(i), -104}, {44, 44});
    auto* img = icon->gameObject().AddComponent<Image>();
    img->SetType(ImageType::Filled);
    img->SetFillMethod(FillMethod::Horizontal);
    // Shows the three fill states side by side: icons 0 and 1 are empty, icon 2 is half full, 3
    // and 4 are full.
    img->SetFillAmount(i < 2 ? 0.0f : (i == 2 ? 0.5f : 1.0f));
    img->SetColor({1.0f, 0.8f, 0.2f, 1});
  }

  // Anchor and pivot are both at the bottom centre, so the button stays centred at any width, 60
  // units above the edge.
  RectTransform* drop = UiRect("Drop", canvas, {0.5f, 0}, {0.5f, 0}, {0, 60}, {300, 110});
  drop->gameObject().AddComponent<Image>()->SetColor({0.95f, 0.45f, 0.15f, 1});
  drop->gameObject().AddComponent<Button>();
  Label("DropText", drop->transform(), "DROP", 48)->SetColor(Color::White());
}
} // namespace

// The scene argument is unused; the objects are made through GameObject::Create instead.
void BuildDemoScene(Scene&) {
  GameObject* cam = GameObject::Create("Main Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->SetBackgroundColor({0.55f, 0.72f, 0.9f, 1});
  cam->transform().SetPosition({0, 7.5f, -7.5f});
  // From height 7.5, a downward pitch of 42 degrees meets the floor about 8.3 units ahead, near z
  // = 0.8, in the middle of the shapes.
  cam->transform().SetEulerAngles({42, 0, 0});

  Primitive("Floor", PrimitiveType::Plane, {0.42f, 0.55f, 0.38f, 1}, {0, 0, 0}, {3, 1, 3});
  Primitive("Box", PrimitiveType::Box, {0.95f, 0.55f, 0.2f, 1}, {-1.4f, 0.5f, 1.2f}, Vec3::One(), {0, 25, 0});
  Primitive("Ball", PrimitiveType::Sphere, {0.25f, 0.5f, 0.95f, 1}, {1.3f, 0.5f, 0.6f});
  Primitive("Capsule", PrimitiveType::Capsule, {0.6f, 0.35f, 0.8f, 1}, {0.2f, 0.5f, 2.6f}, {0.5f, 0.5f, 0.5f}, {0, 0, 90});
  // The height scale matches the pillars' centre height of 0.75, so they stand on the floor and
  // reach 1.5, where the rope's anchors go. Change these together.
  const Vec3 pillarScale{0.25f, 0.75f, 0.25f};
  Primitive("PillarA", PrimitiveType::Cylinder, {0.8f, 0.8f, 0.82f, 1}, {-2.0f, 0.75f, -1.0f}, pillarScale);
  Primitive("PillarB", PrimitiveType::Cylinder, {0.8f, 0.8f, 0.82f, 1}, {2.0f, 0.75f, -1.0f}, pillarScale);
  // Bare objects mark the rope's ends at the pillar tops. They are 4 units apart, so the length of
  // 4.4 set below leaves 0.4 of slack.
  GameObject* topA = GameObject::Create("TopA");
  topA->transform().SetPosition({-2.0f, 1.5f, -1.0f});
  GameObject* topB = GameObject::Create("TopB");
  topB->transform().SetPosition({2.0f, 1.5f, -1.0f});
  GameObject* rope = GameObject::Create("Rope");
  auto* simulated = rope->AddComponent<RopeComponent>();
  simulated->startAnchor = &topA->transform();
  simulated->endAnchor = &topB->transform();
  simulated->settings.radius = 0.035f;
  rope->AddComponent<RopeCursor>()->ChangeLength(4.4f); // a little longer than the span: it sags
  rope->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, std::make_shared<Material>("Rope", Color{0.85f, 0.2f, 0.2f, 1}));

  // Filled in before the component is added, because the settings are passed to it at
  // construction.
  ParticleEmission sparks;
  sparks.color = {1.0f, 0.85f, 0.3f, 1};
  sparks.count = 40;
  sparks.lifetime = 1.2f;
  sparks.speed = 2.5f;
  sparks.size = 0.15f;
  sparks.duration = 1.0f;
  sparks.loop = true;
  GameObject* fx = GameObject::Create("Sparks");
  fx->AddComponent<ParticleEffect>(sparks)->Play();
  // Shares x and z with the ball and sits 0.6 above its centre, so the sparks appear just over it.
  // Moving the ball means moving this too.
  fx->transform().SetPosition({1.3f, 1.1f, 0.6f});

  BuildUi();
  // Needs an object of its own only as a host: the box is placed by the coordinates in OnGUI, not
  // by this transform or the canvas.
  GameObject::Create("Overlay")->AddComponent<DemoOverlay>();
}

} // namespace Engine
