// Colour conversion, texture rectangles and aligned text for draw lists.
#include "Engine/Gui/GuiDraw.h"

#include "Engine/Gui/GuiFonts.h"
#include "Engine/Gui/GuiTextures.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {
// Turns engine colours, textures and text into ImGui draw list commands. Colours are clamped and
// rounded to bytes only when a command is added, so 0.5 becomes 128 and values outside 0 to 1
// saturate instead of wrapping. Text takes its font from GuiFonts, is cut into lines and has each
// line aligned on its own.
int Channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
} // namespace

ImU32 ToImColor(Color c) { return IM_COL32(Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)); }

ImVec2 AnchorFactors(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  // Relies on the anchors being numbered row by row from the upper left, three to a row: value 5
  // gives column 2 and row 1, so (1, 0.5).
  return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

void DrawTexture(ImDrawList& list, const ImRect& area, const std::shared_ptr<Texture>& texture, Color tint) {
  if (!texture) return;
  const TextureLook look = GuiTextures::Look(texture);
  if (look.flat) {
    const Color c = Multiply(look.color, tint);
    if (c.a > 0.0f) list.AddRectFilled(area.Min, area.Max, ToImColor(c));
  } else {
    list.AddImage(look.id, area.Min, area.Max, ImVec2(0, 1), ImVec2(1, 0), ToImColor(tint));
  }
}

void DrawAlignedText(ImDrawList& list, const ImRect& area, std::string_view text, float size, TextAnchor anchor,
                     Color color, bool wrap, const ImVec4* clip) {
  if (text.empty() || !(size > 0.0f) || color.a <= 0.0f) return;
  ImFont* font = GuiFonts::ForSize(size);
  // A baked font is rarely the exact size: 24 px text uses the 32 px font at scale 0.75.
  const float scale = size / font->FontSize;
  const float width = area.GetWidth();
  const char* const end = text.data() + text.size();

  // Lay the lines out once to know the block height, then draw them.
  auto forEachLine = [&](auto&& line) {
    const char* s = text.data();
    // The test includes `end`, so text that ends in a newline still counts its last, empty line:
    // "a\n" makes two.
    while (s <= end) {
      const char* nl = static_cast<const char*>(std::memchr(s, '\n', static_cast<std::size_t>(end - s)));
      const char* lineEnd = nl ? nl : end;
      const char* p = s;
      do {
        const char* cut = lineEnd;
        if (wrap && width > 0.0f) {
          cut = font->CalcWordWrapPositionA(scale, p, lineEnd, width);
          if (cut == p) { // not even one word fits: break after one character
            unsigned int c = 0;
            cut = p + std::max(1, ImTextCharFromUtf8(&c, p, lineEnd));
          }
        }
        line(p, cut);
        p = cut;
        while (wrap && p < lineEnd && *p == ' ') ++p;
      } while (p < lineEnd);
      if (!nl) break;
      s = nl + 1;
    }
  };
  int lines = 0;
  forEachLine([&](const char*, const char*) { ++lines; });
  const ImVec2 f = AnchorFactors(anchor);
  // Two 20 px lines in a 100 px area leave 60 px free, so a middle anchor starts them 30 px down.
  // Text taller than the area makes this negative and a middle anchor spills equally above and
  // below.
  float y = area.Min.y + (area.GetHeight() - static_cast<float>(lines) * size) * f.y;
  const ImU32 col = ToImColor(color);
  forEachLine([&](const char* b, const char* e) {
    const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, b, e).x;
    const float x = area.Min.x + (width - w) * f.x;
    // Only the drawn position is rounded; `y` keeps its fraction, so rounding does not add up over
    // many lines.
    list.AddText(font, size, ImVec2(std::floor(x), std::floor(y)), col, b, e, 0.0f, clip);
    y += size;
  });
}

} // namespace Engine
