// Textures from the packed texture resources.
#include "Services/Data/EngineLoadResource.h"

#include "Engine/Resources/PackedResources.h"

namespace Vexa {

std::shared_ptr<Engine::Texture> EngineLoadResource::LoadTexture2D(std::string_view path) {
  if (path.empty()) return nullptr;
  return Engine::PackedResources::LoadTexture(path);
}

} // namespace Vexa
