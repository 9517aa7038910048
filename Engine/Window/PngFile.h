// Writes RGBA pixels (rows from the top) as a PNG file with stb_image_write.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// False, with one error line, when the size does not match the pixels or
// the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);

} // namespace Engine
