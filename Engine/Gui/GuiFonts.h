// The GUI's fonts: a game's own font file (LoadFont) or else DejaVu Sans,
// baked once per process at a few sizes into one shared Dear ImGui font atlas
// (ImGui's built-in font when neither file can be used), the font to draw a
// size with, and text measuring. The GUI and the UI's Text both draw with it.
#pragma once
#include "Engine/Math/Vector.h"

#include <string>
#include <string_view>

struct ImFont;
struct ImFontAtlas;

namespace Engine {

class GuiFonts {
public:
  // Where the font is read from.
  static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // A game's own TrueType or OpenType font for every baked size (16, 32 and
  // 64 pixels, and `size` too when it is above 0). Call it before the GUI
  // first draws or measures: afterwards, or for a file that cannot be read or
  // is not such a font, it returns false with one warning line and the
  // system font stays.
  static bool LoadFont(const std::string& path, float size = 0.0f);
  // The font file the atlas was (or will be) built from; empty for ImGui's own.
  static std::string FontPath();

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
