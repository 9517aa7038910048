// Image files decoded by Engine::ImageDecoder and turned top row first.
#include "support/ImageFile.h"

#include "Engine/Resources/ImageDecoder.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace VexaTest {

// Reads a whole file, decodes it and copies the pixels into a four-byte RGBA buffer with the rows
// reversed, which At then indexes. A file that cannot be decoded gives a 0 by 0 image, and At does
// no range check, so the size has to be checked first.
ImageFile::Rgb ImageFile::At(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4u;
  return {rgba[i], rgba[i + 1], rgba[i + 2]};
}

ImageFile ReadImageFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ImageFile image;
  const auto texture = Engine::ImageDecoder::Decode(path, bytes);
  if (!texture) return image;
  image.width = texture->width();
  image.height = texture->height();
  const std::size_t row = static_cast<std::size_t>(image.width) * 4u;
  image.rgba.resize(row * static_cast<std::size_t>(image.height));
  // With three rows, row 0 is copied from row 2 and row 2 from row 0.
  for (int y = 0; y < image.height; ++y)
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * row,
                texture->pixels().data() + static_cast<std::size_t>(image.height - 1 - y) * row, row);
  return image;
}

} // namespace VexaTest
