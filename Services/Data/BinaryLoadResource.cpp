// Textures decoded from raw-bytes resources.
#include "Services/Data/BinaryLoadResource.h"

#include "Engine/Resources/ImageDecoder.h"
#include "Engine/Resources/PackedResources.h"

namespace Vexa {

// Turns a resource stored as raw image bytes into a texture, returning nullptr early for an empty
// path or a missing resource, so only loaded bytes reach the decoder.
std::shared_ptr<Engine::Texture> BinaryLoadResource::LoadTexture2D(std::string_view path) {
  if (path.empty()) return nullptr;
  const auto bytes = Engine::PackedResources::LoadBytes(path);
  if (!bytes) return nullptr;
  return Engine::ImageDecoder::Decode(Engine::PackedResources::NameOf(path), *bytes);
}

} // namespace Vexa
