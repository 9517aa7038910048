// Fits the game to the window's shape: the buttons and the verdict banner go
// to the bottom centre of a portrait screen (the banner as a wide strip, its
// button beside the verdict) and to the bottom-right corner of a landscape
// one (the banner as a column, its button below the verdict),
// and the camera is moved and its lens shifted (its angle kept) until the
// floor and the hanging object fill the play band, the part of the safe area
// the HUD leaves free.
// Done at start and whenever the screen's size or safe area changes.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector.h"
#include "Engine/Render/Camera.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/RectTransform.h"

#include <array>
#include <vector>

namespace Vexa {

class ScreenLayout final : public Engine::ComponentOf<ScreenLayout> {
public:
  // Canvas units kept for the HUD at the top, for the buttons below (portrait)
  // or beside (landscape) the play band, and as a margin around it.
  static constexpr float kTopReserve = 210.0f;
  static constexpr float kBottomReserve = 175.0f;
  static constexpr float kSideReserve = 300.0f;
  static constexpr float kMargin = 12.0f;

  // Scene settings: the camera framed, the canvas whose scale sets the
  // reserves, and the buttons placed (Drop and Next share one place).
  Engine::Ref<Engine::Camera> m_Camera;
  Engine::Ref<Engine::Canvas> m_Canvas;
  std::vector<Engine::Ref<Engine::RectTransform>> m_Buttons;
  Engine::Ref<Engine::RectTransform> m_Banner;
  Engine::Ref<Engine::RectTransform> m_BannerTitles;
  Engine::Ref<Engine::RectTransform> m_BannerButton;

  void Start() override;
  void Update() override;
  static constexpr auto SceneSettings() {
    return std::tuple(&ScreenLayout::m_Camera, &ScreenLayout::m_Canvas, &ScreenLayout::m_Buttons,
                      &ScreenLayout::m_Banner, &ScreenLayout::m_BannerTitles, &ScreenLayout::m_BannerButton);
  }

  // Places the buttons and frames the camera for the screen as it is now.
  void Apply();
  // The screen rectangle (pixels from the bottom-left) the floor must fit in.
  Engine::Rect PlayBand() const;
  // The floor's top face on the screen: near left, far left, far right, near right.
  static std::array<Engine::Vec2, 4> FloorOutline(const Engine::Camera& camera);

private:
  float Scale() const;
  void PlaceBanner(bool landscape);
  void FrameCamera(const Engine::Rect& band);

  int m_width = 0, m_height = 0;
  float m_scale = 0;
  Engine::Rect m_safe{};
};

} // namespace Vexa
