// UI images: a sprite (the plain white texture when none) tinted by the
// colour. A filled image shows only `fillAmount` of itself, cut horizontally,
// vertically or radially around its centre from the fill origin.
#pragma once
#include "Engine/Render/Sprite.h"
#include "Engine/Ui/Graphic.h"

#include <memory>

namespace Engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
class Image final : public ComponentOf<Image, Graphic> {
public:
  // Fill origins by method: horizontal left or right, vertical bottom or
  // top, radial bottom, right, top or left.
  static constexpr int kOriginLeft = 0, kOriginRight = 1;
  static constexpr int kOriginBottom = 0, kOriginTop = 1;
  static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3;

  Image() = default;
  explicit Image(std::shared_ptr<Sprite> sprite) : m_sprite(std::move(sprite)) {}

  const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }

  ImageType type() const { return m_type; }
  void SetType(ImageType type) { m_type = type; }
  FillMethod fillMethod() const { return m_fillMethod; }
  // Keeps the fill origin valid for the new method (else it becomes 0).
  void SetFillMethod(FillMethod method);
  int fillOrigin() const { return m_fillOrigin; }
  // Origins outside the method's range are ignored.
  void SetFillOrigin(int origin);
  // Share of the image shown, clamped to [0, 1] (NaN reads as 0).
  float fillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount);
  // Radial fills turn clockwise unless this is off.
  bool fillClockwise() const { return m_fillClockwise; }
  void SetFillClockwise(bool on) { m_fillClockwise = on; }

private:
  std::shared_ptr<Sprite> m_sprite;
  ImageType m_type = ImageType::Simple;
  FillMethod m_fillMethod = FillMethod::Radial360;
  int m_fillOrigin = 0;
  float m_fillAmount = 1.0f;
  bool m_fillClockwise = true;
};

} // namespace Engine
