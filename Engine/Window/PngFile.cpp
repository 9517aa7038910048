// PNG output through Debian's stb library.
#include "Engine/Window/PngFile.h"

#include "Engine/Core/Log.h"

#include <stb_image_write.h>

namespace Engine {

// Checks that the pixels fill the image exactly, four bytes each (2x3 needs 24), before stb reads
// them, because stb is given no buffer length to check against.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u) {
    Log::Error("Screenshot: " + std::to_string(rgba.size()) + " bytes do not make a " + std::to_string(width) + "x" +
               std::to_string(height) + " image");
    return false;
  }
  // The last argument is the row stride in bytes: rows are packed without padding.
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("Screenshot: cannot write " + path);
    return false;
  }
  return true;
}

} // namespace Engine
