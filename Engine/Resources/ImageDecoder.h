// Decodes encoded images (PNG through libpng, JPEG through libjpeg-turbo)
// into textures: RGBA8 pixels with rows from the bottom, as Engine::Texture
// holds them. Images wider or taller than the setting images.max_side (8192
// by default) are refused before any pixel memory is taken, as is a PNG too
// short to hold the pixels it claims.
#pragma once
#include "Engine/Render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

class ImageDecoder {
public:
  // The largest width and height when no settings can be read.
  static constexpr int kDefaultMaxSide = 8192;

  // A texture named `name` holding the decoded image, or nullptr after one
  // error line naming `name` and the reason.
  static std::shared_ptr<Texture> Decode(const std::string& name, std::span<const std::uint8_t> bytes);

  // The bound in force: the setting images.max_side of the run.
  static int MaxSide();
};

} // namespace Engine
