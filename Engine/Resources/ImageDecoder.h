// Decodes encoded images (PNG, JPEG) into textures: RGBA8 pixels with rows
// from the bottom, as Engine::Texture holds them.
#pragma once
#include "Engine/Render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

class ImageDecoder {
public:
  // Images wider or taller than this are refused rather than decoded.
  static constexpr int MaxSide = 8192;

  // A texture named `name` holding the decoded image, or nullptr after one
  // error line naming `name` and the decoder's reason.
  static std::shared_ptr<Texture> Decode(const std::string& name, std::span<const std::uint8_t> bytes);
};

} // namespace Engine
