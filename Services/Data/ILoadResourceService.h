// Loading an image texture from the game's packed resources.
#pragma once
#include "Engine/Render/Texture.h"

#include <memory>
#include <string_view>

namespace Vexa {

class ILoadResourceService {
public:
  virtual ~ILoadResourceService() = default;
  // Slot 0: the texture packed at `path`, or nullptr.
  virtual std::shared_ptr<Engine::Texture> LoadTexture2D(std::string_view path) = 0;
};

} // namespace Vexa
