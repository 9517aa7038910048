// Sprite renderers: draw a shared sprite on the object's XY plane, tinted by a
// colour, ordered among sprites by their sorting order.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Render/Sprite.h"

#include <memory>

namespace Engine {

class SpriteRenderer final : public ComponentOf<SpriteRenderer> {
public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<Sprite> sprite) : m_sprite(std::move(sprite)) {}

  const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
  Color color() const { return m_color; }
  void SetColor(Color color) { m_color = color; }
  bool flipX() const { return m_flipX; }
  bool flipY() const { return m_flipY; }
  void SetFlip(bool x, bool y) { m_flipX = x; m_flipY = y; }
  int sortingOrder() const { return m_sortingOrder; }
  void SetSortingOrder(int order) { m_sortingOrder = order; }

private:
  std::shared_ptr<Sprite> m_sprite;
  Color m_color = Color::White();
  bool m_flipX = false;
  bool m_flipY = false;
  int m_sortingOrder = 0;
};

} // namespace Engine
