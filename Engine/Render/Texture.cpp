// Texture construction checks and the shared white texture.
#include "Engine/Render/Texture.h"

#include <stdexcept>

namespace Engine {

// Checks a texture's size and data once, at construction, so that GetPixel can index the bytes
// after testing only the coordinates and whether there is data at all.
Texture::Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : m_name(std::move(name)), m_width(width), m_height(height), m_pixels(std::move(rgba)) {
  if (width < 1 || height < 1)
    throw std::invalid_argument("Texture '" + m_name + "': size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is not valid");
  // The size check comes first because a negative side would turn into a huge unsigned number
  // here. A 2 x 3 texture needs 24 bytes.
  const auto expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  if (!m_pixels.empty() && m_pixels.size() != expected)
    throw std::invalid_argument("Texture '" + m_name + "': " + std::to_string(m_pixels.size()) +
                                " bytes of pixel data, expected " + std::to_string(expected));
}

const std::shared_ptr<Texture>& Texture::WhiteTexture() {
  // Built on the first call and kept for the rest of the run.
  static const std::shared_ptr<Texture> white =
      std::make_shared<Texture>("White", 4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 255));
  return white;
}

Color Texture::GetPixel(int x, int y) const {
  // Tested before the empty case, so outside is clear even without pixel data.
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) return Color::Clear();
  if (m_pixels.empty()) return Color::White();
  // Four bytes per pixel, row by row: at width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 =
  // 36.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)) * 4u;
  return {m_pixels[i] / 255.0f, m_pixels[i + 1] / 255.0f, m_pixels[i + 2] / 255.0f, m_pixels[i + 3] / 255.0f};
}

} // namespace Engine
