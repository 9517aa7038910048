// Shared font atlas: baked once, never rebuilt while contexts use it.
#include "Engine/Gui/GuiFonts.h"

#include "Engine/Core/Log.h"

#include <imgui.h>

#include <array>
#include <cfloat>
#include <filesystem>
#include <memory>

namespace Engine {

namespace {
// Builds one font atlas on first use and answers every size and measuring request from it. The
// sizes must stay in ascending order, because ForSize returns the first baked font that is big
// enough.
constexpr std::array<float, 3> kBakedSizes{16.0f, 32.0f, 64.0f};

struct FontSet {
  ImFontAtlas atlas;
  std::array<ImFont*, kBakedSizes.size()> fonts{};
  int count = 0;

  FontSet() {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    std::error_code ec;
    if (std::filesystem::exists(GuiFonts::kFontPath, ec)) {
      for (float size : kBakedSizes)
        fonts[static_cast<std::size_t>(count++)] = atlas.AddFontFromFileTTF(GuiFonts::kFontPath, size, &config);
    } else {
      Log::Warning(std::string("GUI font ") + GuiFonts::kFontPath + " is missing; using the built-in font");
      fonts[static_cast<std::size_t>(count++)] = atlas.AddFontDefault();
    }
    // Asking for the pixels is what makes ImGui bake the glyphs; the results are not used here,
    // and the atlas keeps ownership of the buffer.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    atlas.SetTexID(GuiFonts::TextureId());
  }
};

FontSet& Fonts() {
  static std::unique_ptr<FontSet> set = std::make_unique<FontSet>();
  return *set;
}

// Only the address matters: it is a unique, non-null id that stays the same for the whole process.
char g_atlasTag;
} // namespace

ImFontAtlas& GuiFonts::Atlas() { return Fonts().atlas; }

void* GuiFonts::TextureId() { return &g_atlasTag; }

ImFont* GuiFonts::ForSize(float size) {
  FontSet& set = Fonts();
  // With the baked sizes, 20 px text gets the 32 px font, while 80 px text finds none and falls
  // through to the 64 px font, enlarged 1.25 times.
  for (int i = 0; i < set.count; ++i)
    if (set.fonts[static_cast<std::size_t>(i)]->FontSize >= size) return set.fonts[static_cast<std::size_t>(i)];
  return set.fonts[static_cast<std::size_t>(set.count - 1)];
}

Vec2 GuiFonts::Measure(std::string_view text, float size, float wrapWidth) {
  if (!(size > 0.0f)) return {};
  ImFont* font = ForSize(size);
  const ImVec2 s = font->CalcTextSizeA(size, FLT_MAX, wrapWidth > 0.0f ? wrapWidth : 0.0f, text.data(),
                                       text.data() + text.size());
  return {s.x, s.y};
}

} // namespace Engine
