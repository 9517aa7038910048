// The GUI's fonts: DejaVu Sans baked once per process at a few sizes into one
// shared Dear ImGui font atlas (ImGui's built-in font when the file is
// missing), the font to draw a size with, and text measuring.
#pragma once
#include "Engine/Math/Vector.h"

#include <string_view>

struct ImFont;
struct ImFontAtlas;

namespace Engine {

class GuiFonts {
public:
  // Where the font is read from.
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // The atlas, built on first use. Its texture id is TextureId().
  static ImFontAtlas& Atlas();
  // The baked font that draws `size` pixels best (the smallest at least that big).
  static ImFont* ForSize(float size);
  // Texture id under which draw lists refer to the atlas.
  static void* TextureId();
  // Width of the widest line and the height of all lines at `size` pixels;
  // wraps at `wrapWidth` when it is positive.
  static Vec2 Measure(std::string_view text, float size, float wrapWidth = 0.0f);
};

} // namespace Engine
