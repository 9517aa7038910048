// An image loader for images packed as raw bytes: the "<path>.bytes" resource
// decoded as PNG or JPEG. Nothing in the game builds it.
#pragma once
#include "Services/Data/ILoadResourceService.h"

namespace Vexa {

class BinaryLoadResource final : public ILoadResourceService {
public:
  // nullptr for an empty path, a missing resource, or bytes that are not an
  // image (one error line).
  std::shared_ptr<Engine::Texture> LoadTexture2D(std::string_view path) override;
};

} // namespace Vexa
