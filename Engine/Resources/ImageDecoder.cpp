// Image decoding with stb_image (PNG and JPEG only), compiled into this file
// alone with static linkage.
#include "Engine/Resources/ImageDecoder.h"

#include "Engine/Core/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 8192
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <climits>
#include <cstring>

namespace Engine {

static_assert(ImageDecoder::MaxSide == STBI_MAX_DIMENSIONS);

std::shared_ptr<Texture> ImageDecoder::Decode(const std::string& name, std::span<const std::uint8_t> bytes) {
  const auto fail = [&](const std::string& why) {
    Log::Error("Image \"" + name + "\" cannot be decoded: " + why);
    return std::shared_ptr<Texture>();
  };
  if (bytes.empty()) return fail("no data");
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return fail("too large");
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) return fail(stbi_failure_reason() ? stbi_failure_reason() : "unknown format");
  // stb_image gives rows from the top; textures hold them from the bottom.
  const std::size_t row = static_cast<std::size_t>(width) * 4u;
  std::vector<std::uint8_t> rgba(row * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + static_cast<std::size_t>(height - 1 - y) * row, pixels + static_cast<std::size_t>(y) * row, row);
  stbi_image_free(pixels);
  return std::make_shared<Texture>(name, width, height, std::move(rgba));
}

} // namespace Engine
