// An image loader for the engine's packed texture resources ("<path>.png",
// ".jpg" or ".jpeg"). Nothing in the game builds it.
#pragma once
#include "Services/Data/ILoadResourceService.h"

namespace Vexa {

class EngineLoadResource final : public ILoadResourceService {
public:
  // nullptr for an empty path or when there is no texture at `path`.
  std::shared_ptr<Engine::Texture> LoadTexture2D(std::string_view path) override;
};

} // namespace Vexa
