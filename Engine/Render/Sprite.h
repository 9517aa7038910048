// Sprites: a rectangle of a texture with a pivot and a pixels-per-unit scale,
// shared through std::shared_ptr by sprite renderers and UI images.
#pragma once
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector.h"
#include "Engine/Render/Texture.h"

#include <memory>
#include <string>

namespace Engine {

class Sprite {
public:
  // `rect` in texture pixels, `pivot` normalised within it. Throws
  // std::invalid_argument for a null texture, a rect outside the texture or a
  // scale that is not positive.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, std::string name = {});
  // The whole texture, pivot in the centre.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

  const std::string& name() const { return m_name; }
  const std::shared_ptr<Texture>& texture() const { return m_texture; }
  Rect rect() const { return m_rect; }
  Vec2 pivot() const { return m_pivot; }
  float pixelsPerUnit() const { return m_pixelsPerUnit; }
  // Size in world units (rect size / pixels per unit).
  Vec2 worldSize() const { return m_rect.size() / m_pixelsPerUnit; }

private:
  Sprite() = default;
  std::string m_name;
  std::shared_ptr<Texture> m_texture;
  Rect m_rect;
  Vec2 m_pivot;
  float m_pixelsPerUnit = 100.0f;
};

} // namespace Engine
