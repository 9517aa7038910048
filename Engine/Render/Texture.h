// Textures as assets: a size in pixels and, optionally, RGBA8 pixel data
// (rows from the bottom, as texture coordinates run), given or painted when
// first read. Shared through std::shared_ptr; the window uploads the pixels
// when it draws.
#pragma once
#include "Engine/Math/Color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Texture {
public:
  // Throws std::invalid_argument for a size below one pixel or pixel data
  // that is neither empty nor width * height * 4 bytes.
  Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba = {});
  // Makes the pixel data the first time it is read: a run that never draws
  // or samples the texture (headless) never paints it. The data it returns
  // must be empty or width * height * 4 bytes (else that read throws
  // std::invalid_argument and the texture stays without pixel data).
  // Textures are read on the main thread.
  using Painter = std::function<std::vector<std::uint8_t>()>;
  Texture(std::string name, int width, int height, Painter paint);

  // The platform's plain white texture: 4 x 4 opaque white pixels, one shared instance.
  static const std::shared_ptr<Texture>& WhiteTexture();

  const std::string& name() const { return m_name; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  bool HasPixels() const { return m_paint || !m_pixels.empty(); }
  const std::vector<std::uint8_t>& pixels() const;
  // The pixel at (x, y) from the bottom-left; white when the texture holds no
  // pixel data, clear outside it.
  Color GetPixel(int x, int y) const;

private:
  void CheckPixels(const std::vector<std::uint8_t>& rgba) const;

  std::string m_name;
  int m_width;
  int m_height;
  // Painted (and the painter dropped) by the first read.
  mutable std::vector<std::uint8_t> m_pixels;
  mutable Painter m_paint;
};

} // namespace Engine
