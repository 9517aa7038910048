// Button placement by orientation and the camera's fit: for a distance along
// the view axis the camera is lifted and its lens shifted across until the
// framed points are centred in the band; the shortest distance at which they
// all fit wins.
#include "Game/Hud/ScreenLayout.h"

#include "Engine/Core/Transform.h"
#include "Engine/Platform/Screen.h"
#include "Game/Scene/GameScene.h"

#include <algorithm>
#include <limits>

namespace Vexa {

namespace {
// The floor's top corners and the space the hanging objects may take (a
// level hangs its object within x -2..2, z -1.2..1.3, its top below 6.3).
constexpr Engine::Vec3 kFramed[] = {
    {-SceneLayout::kFloorHalfX, 0, SceneLayout::kFloorMinZ}, {SceneLayout::kFloorHalfX, 0, SceneLayout::kFloorMinZ},
    {-SceneLayout::kFloorHalfX, 0, SceneLayout::kFloorMaxZ}, {SceneLayout::kFloorHalfX, 0, SceneLayout::kFloorMaxZ},
    {-2.0f, 6.3f, -1.2f}, {2.0f, 6.3f, -1.2f}, {-2.0f, 6.3f, 1.3f}, {2.0f, 6.3f, 1.3f}};
// The point the camera looks through, and how far it may stand from it.
constexpr Engine::Vec3 kTarget{0, 1.5f, 0.5f};
constexpr float kNearest = 6, kFarthest = 80;

struct Bounds {
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  bool behind = false;
};

Bounds Project(const Engine::Camera& camera) {
  Bounds b;
  for (const Engine::Vec3& p : kFramed) {
    const Engine::Vec3 s = camera.WorldToScreenPoint(p);
    if (s.z <= camera.nearClipPlane()) b.behind = true;
    b.x0 = std::min(b.x0, s.x), b.x1 = std::max(b.x1, s.x);
    b.y0 = std::min(b.y0, s.y), b.y1 = std::max(b.y1, s.y);
  }
  return b;
}
} // namespace

void ScreenLayout::Start() { Apply(); }

void ScreenLayout::Update() {
  const Engine::Rect safe = Engine::Screen::safeArea();
  if (Engine::Screen::width() == m_width && Engine::Screen::height() == m_height && safe == m_safe &&
      Scale() == m_scale)
    return;
  Apply();
}

float ScreenLayout::Scale() const {
  const float s = m_Canvas ? m_Canvas->scaleFactor() : 1.0f;
  return s > 0 ? s : 1.0f;
}

Engine::Rect ScreenLayout::PlayBand() const {
  const Engine::Rect safe = Engine::Screen::safeArea();
  const float k = Scale(), margin = kMargin * k;
  const bool landscape = Engine::Screen::width() > Engine::Screen::height();
  const float left = safe.x + margin;
  const float right = safe.x + safe.width - (landscape ? kSideReserve * k : margin);
  const float bottom = safe.y + (landscape ? margin : kBottomReserve * k);
  const float top = safe.y + safe.height - kTopReserve * k;
  return {left, bottom, std::max(1.0f, right - left), std::max(1.0f, top - bottom)};
}

void ScreenLayout::Apply() {
  m_width = Engine::Screen::width();
  m_height = Engine::Screen::height();
  m_safe = Engine::Screen::safeArea();
  m_scale = Scale();
  const bool landscape = m_width > m_height;
  for (auto& button : m_Buttons) {
    if (!button) continue;
    const Engine::Vec2 anchor = landscape ? Engine::Vec2{1, 0} : Engine::Vec2{0.5f, 0};
    button->SetAnchors(anchor, anchor);
    button->SetAnchoredPosition(landscape ? Engine::Vec2{-kSideReserve / 2, 90} : Engine::Vec2{0, 90});
  }
  PlaceBanner(landscape);
  FrameCamera(PlayBand());
}

void ScreenLayout::PlaceBanner(bool landscape) {
  // `size` is added to the anchors' span: a wide strip stretches across the screen.
  auto place = [](Engine::RectTransform* r, Engine::Vec2 anchor, Engine::Vec2 at, Engine::Vec2 size,
                  float spanX = 0) {
    if (!r) return;
    r->SetAnchors({anchor.x - spanX / 2, anchor.y}, {anchor.x + spanX / 2, anchor.y});
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
  };
  if (landscape) {
    place(m_Banner.Get(), {1, 0}, {-kSideReserve / 2, 160}, {kSideReserve - 20, 300});
    place(m_BannerTitles.Get(), {0.5f, 1}, {0, -80}, {260, 140});
    place(m_BannerButton.Get(), {0.5f, 0}, {0, 70}, {220, 110});
  } else {
    place(m_Banner.Get(), {0.5f, 0}, {0, 90}, {-16, 150}, 1);
    place(m_BannerTitles.Get(), {0, 0.5f}, {152, 0}, {270, 140});
    place(m_BannerButton.Get(), {1, 0.5f}, {-100, 0}, {180, 110});
  }
}

void ScreenLayout::FrameCamera(const Engine::Rect& band) {
  Engine::Camera* camera = m_Camera.Get();
  if (!camera) return;
  Engine::Transform& t = camera->transform();
  const Engine::Vec3 forward = t.forward(), up = t.up();
  const float bandX = band.x + band.width / 2, bandY = band.y + band.height / 2;
  // At `distance`, lifts the camera and shifts its lens across until the
  // points are centred in the band; true when they then fit. The lens shift
  // keeps the floor square to the view where sliding the camera sideways
  // would show it from one side.
  auto place = [&](float distance) {
    float shift = 0, lift = 0;
    for (int i = 0; i < 6; ++i) {
      t.SetPosition(kTarget - forward * distance + up * lift);
      camera->SetLensShift({shift, 0});
      const Bounds b = Project(*camera);
      if (b.behind) return false;
      // Screen pixels to metres at the target's depth.
      const float perPixel = 2 * distance * 0.57735f / camera->pixelHeight() *
                             std::max(0.1f, camera->fieldOfView() / 60.0f);
      // The shift moves the picture with it; lifting the camera moves it the other way.
      shift += (bandX - (b.x0 + b.x1) / 2) / camera->pixelWidth();
      lift += ((b.y0 + b.y1) / 2 - bandY) * perPixel;
    }
    t.SetPosition(kTarget - forward * distance + up * lift);
    camera->SetLensShift({shift, 0});
    const Bounds b = Project(*camera);
    return !b.behind && b.x0 >= band.x && b.x1 <= band.x + band.width && b.y0 >= band.y &&
           b.y1 <= band.y + band.height;
  };
  float lo = kNearest, hi = kFarthest;
  if (!place(hi)) return; // a band too small for anything: leave the camera where it was placed
  for (int i = 0; i < 24; ++i) {
    const float mid = (lo + hi) / 2;
    if (place(mid)) hi = mid;
    else lo = mid;
  }
  place(hi);
}

std::array<Engine::Vec2, 4> ScreenLayout::FloorOutline(const Engine::Camera& camera) {
  std::array<Engine::Vec2, 4> out{};
  const Engine::Vec3 corners[] = {{-SceneLayout::kFloorHalfX, 0, SceneLayout::kFloorMinZ},
                                  {-SceneLayout::kFloorHalfX, 0, SceneLayout::kFloorMaxZ},
                                  {SceneLayout::kFloorHalfX, 0, SceneLayout::kFloorMaxZ},
                                  {SceneLayout::kFloorHalfX, 0, SceneLayout::kFloorMinZ}};
  for (int i = 0; i < 4; ++i) {
    const Engine::Vec3 s = camera.WorldToScreenPoint(corners[i]);
    out[static_cast<std::size_t>(i)] = {s.x, s.y};
  }
  return out;
}


} // namespace Vexa
