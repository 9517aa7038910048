// Textures as assets: a size in pixels and, optionally, RGBA8 pixel data
// (rows from the bottom, as texture coordinates run). Shared through
// std::shared_ptr; the window uploads the pixels when it draws.
#pragma once
#include "Engine/Math/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture {
public:
  // Throws std::invalid_argument for a size below one pixel or pixel data
  // that is neither empty nor width * height * 4 bytes.
  Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba = {});

  // The platform's plain white texture: 4 x 4 opaque white pixels, one shared instance.
  static const std::shared_ptr<Texture>& WhiteTexture();

  const std::string& name() const { return m_name; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  bool HasPixels() const { return !m_pixels.empty(); }
  const std::vector<std::uint8_t>& pixels() const { return m_pixels; }
  // The pixel at (x, y) from the bottom-left; white when the texture holds no
  // pixel data, clear outside it.
  Color GetPixel(int x, int y) const;

private:
  std::string m_name;
  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_pixels;
};

} // namespace Engine
