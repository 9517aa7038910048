// Reading an image file (a screenshot) through the engine's decoder, with its
// rows from the top as the file holds them, for tests that look at pixels.
#pragma once
#include <string>
#include <vector>

namespace VexaTest {

struct ImageFile {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba; // rows from the top; empty when unreadable
  struct Rgb {
    int r, g, b;
  };
  Rgb At(int x, int y) const;
};

ImageFile ReadImageFile(const std::string& path);

} // namespace VexaTest
