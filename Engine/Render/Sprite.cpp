// Sprite construction checks.
#include "Engine/Render/Sprite.h"

#include <cmath>
#include <stdexcept>

namespace Engine {

// Builds sprites only from checked arguments: each check throws before an object exists, so a
// sprite that is handed out has a texture, a rectangle inside it and a finite positive scale to
// divide by. The whole-texture overload goes through the same checks.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       std::string name) {
  if (!texture) throw std::invalid_argument("Sprite '" + name + "': no texture");
  // A NaN in the rectangle fails these comparisons too, so it counts as outside.
  const bool inside = rect.width > 0 && rect.height > 0 && rect.x >= 0 && rect.y >= 0 &&
                      rect.xMax() <= static_cast<float>(texture->width()) &&
                      rect.yMax() <= static_cast<float>(texture->height());
  if (!inside) throw std::invalid_argument("Sprite '" + name + "': rectangle outside texture '" + texture->name() + "'");
  if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit))
    throw std::invalid_argument("Sprite '" + name + "': pixels per unit must be positive");
  auto sprite = std::shared_ptr<Sprite>(new Sprite());
  // The texture's name is the fallback and must be read before the next line moves the pointer
  // away.
  sprite->m_name = name.empty() ? texture->name() : std::move(name);
  sprite->m_texture = std::move(texture);
  sprite->m_rect = rect;
  sprite->m_pivot = pivot;
  sprite->m_pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
  // Checked here as well, because the size is read before the other overload runs.
  if (!texture) throw std::invalid_argument("Sprite: no texture");
  const Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), whole);
}

} // namespace Engine
