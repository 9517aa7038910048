// Texture construction checks and the shared white texture.
#include "Engine/Render/Texture.h"

#include <stdexcept>

namespace Engine {

namespace {
void CheckSize(const std::string& name, int width, int height) {
  if (width < 1 || height < 1)
    throw std::invalid_argument("Texture '" + name + "': size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is not valid");
}
} // namespace

Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : m_name(std::move(name)), m_width(width), m_height(height), m_pixels(std::move(rgba)) {
  // Checks m_name because `name` has already been moved from. The size check comes first, as
  // CheckPixels casts the sides to unsigned and a negative one would wrap.
  CheckSize(m_name, width, height);
  CheckPixels(m_pixels);
}

Texture::Texture(std::string name, int width, int height, Painter paint)
    : m_name(std::move(name)), m_width(width), m_height(height), m_paint(std::move(paint)) {
  CheckSize(m_name, width, height);
}

void Texture::CheckPixels(const std::vector<std::uint8_t>& rgba) const {
  // Widened before multiplying so that large sides don't overflow int; a 4 x 4 texture expects 64
  // bytes.
  const auto expected = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4u;
  if (!rgba.empty() && rgba.size() != expected)
    throw std::invalid_argument("Texture '" + m_name + "': " + std::to_string(rgba.size()) +
                                " bytes of pixel data, expected " + std::to_string(expected));
}

const std::vector<std::uint8_t>& Texture::pixels() const {
  if (m_paint) {
    const Painter paint = std::move(m_paint);
    // Emptied before the painter runs, since a moved-from std::function has an unspecified state.
    // If painting throws, later reads return the empty vector instead of trying again, and a
    // painter that reads this texture doesn't recurse.
    m_paint = nullptr;
    std::vector<std::uint8_t> painted = paint();
    CheckPixels(painted); // a wrong size leaves the texture without pixel data
    m_pixels = std::move(painted);
  }
  return m_pixels;
}

const std::shared_ptr<Texture>& Texture::WhiteTexture() {
  static const std::shared_ptr<Texture> white =
      std::make_shared<Texture>("White", 4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255));
  return white;
}

Color Texture::GetPixel(int x, int y) const {
  // Tested before pixels(), so a read outside the texture never triggers painting.
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
  const std::vector<std::uint8_t>& px = pixels();
  if (px.empty()) return Color::White();
  // Four bytes per pixel, row by row: in a texture 4 wide, (1, 2) starts at (2 * 4 + 1) * 4 = 36.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4u;
  return {px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f, px[i + 3] / 255.0f};
}

} // namespace Engine
