// Shared font atlas: baked once, never rebuilt while contexts use it.
#include "Engine/Gui/GuiFonts.h"

#include "Engine/Core/Log.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace Engine {

namespace {
// Keeps one font atlas for the whole process and picks from it the font for a requested size.
// LoadFont only records a file and an extra size; the first call to Atlas, ForSize or Measure
// builds the FontSet, which reads that choice and bakes it. From then on the choice is closed, so
// LoadFont has to come first.
constexpr std::array<float, 3> kBakedSizes{16.0f, 32.0f, 64.0f};

// The game's choice, read when the atlas is built.
struct FontChoice {
  std::string path;
  float extraSize = 0.0f;
  // Set when baking starts; from then on LoadFont refuses changes.
  bool built = false;
};
FontChoice& Choice() {
  static FontChoice choice;
  return choice;
}

// True when the file starts like a TrueType, OpenType or collection font (the
// baker trusts what it is given, so nothing else may reach it).
bool LooksLikeFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char tag[4] = {};
  if (!in.read(tag, 4)) return false;
  const std::string_view t(tag, 4);
  // The first tag holds zero bytes, so its length is given explicitly; as a plain C string it
  // would end at once and compare as empty.
  return t == std::string_view("\0\1\0\0", 4) || t == "OTTO" || t == "true" || t == "ttcf";
}

struct FontSet {
  ImFontAtlas atlas;
  std::vector<ImFont*> fonts;
  int count = 0;

  FontSet() {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    config.PixelSnapH = false;
    FontChoice& choice = Choice();
    choice.built = true;
    std::vector<float> sizes(kBakedSizes.begin(), kBakedSizes.end());
    // An extra size of 48 gives four fonts; 32 is already baked and adds none.
    if (choice.extraSize > 0.0f && std::find(sizes.begin(), sizes.end(), choice.extraSize) == sizes.end())
      sizes.push_back(choice.extraSize);
    // ForSize takes the first font that is big enough, which is the smallest only in ascending
    // order.
    std::sort(sizes.begin(), sizes.end());
    std::error_code ec;
    // The path is stored, so FontPath reports the file actually used. The error_code form keeps a
    // failed lookup from throwing.
    if (choice.path.empty() && std::filesystem::exists(GuiFonts::kFontPath, ec)) choice.path = GuiFonts::kFontPath;
    if (!choice.path.empty()) {
      for (float size : sizes) fonts.push_back(atlas.AddFontFromFileTTF(choice.path.c_str(), size, &config));
    } else {
      Log::Warning(std::string("GUI font ") + GuiFonts::kFontPath + " is missing; using the built-in font");
      fonts.push_back(atlas.AddFontDefault());
    }
    count = static_cast<int>(fonts.size());
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Asking for the pixels is what makes ImGui bake the atlas.
    atlas.GetTexDataAsRGBA32(&pixels, &w, &h);
    atlas.SetTexID(GuiFonts::TextureId());
  }
};

FontSet& Fonts() {
  static std::unique_ptr<FontSet> set = std::make_unique<FontSet>();
  return *set;
}

// Only its address matters, as a unique texture id that needs no graphics API.
char g_atlasTag;
} // namespace

bool GuiFonts::LoadFont(const std::string& path, float size) {
  FontChoice& choice = Choice();
  const std::string line = "GUI font \"" + path + "\" ";
  if (choice.built) {
    Log::Warning(line + "comes too late: the fonts are baked; keeping " + choice.path);
    return false;
  }
  if (!LooksLikeFont(path)) {
    Log::Warning(line + "cannot be read or is not a TrueType or OpenType font; keeping the system font");
    return false;
  }
  // Written as a negation so that NaN is refused too.
  if (!(size >= 0.0f) || size > 256.0f) {
    Log::Warning(line + "size " + std::to_string(size) + " is outside 0 to 256 pixels; keeping the system font");
    return false;
  }
  choice.path = path;
  choice.extraSize = size;
  return true;
}

std::string GuiFonts::FontPath() {
  const FontChoice& choice = Choice();
  // Once built, an empty path means the built-in font, so the disk is not checked again.
  if (!choice.path.empty() || choice.built) return choice.path;
  std::error_code ec;
  return std::filesystem::exists(kFontPath, ec) ? kFontPath : "";
}

ImFontAtlas& GuiFonts::Atlas() { return Fonts().atlas; }

void* GuiFonts::TextureId() { return &g_atlasTag; }

ImFont* GuiFonts::ForSize(float size) {
  FontSet& set = Fonts();
  // With the standard sizes, 14 gets the 16 pixel font and 20 gets 32; 100 exceeds them all and
  // falls through to the last, 64, to be scaled up. The built-in font is alone in the list, so it
  // serves every size.
  for (int i = 0; i < set.count; ++i)
    if (set.fonts[static_cast<std::size_t>(i)]->FontSize >= size) return set.fonts[static_cast<std::size_t>(i)];
  return set.fonts[static_cast<std::size_t>(set.count - 1)];
}

Vec2 GuiFonts::Measure(std::string_view text, float size, float wrapWidth) {
  if (!(size > 0.0f)) return {};
  ImFont* font = ForSize(size);
  // FLT_MAX sets no width limit, so only wrapWidth can break lines; 0 turns wrapping off.
  const ImVec2 s = font->CalcTextSizeA(size, FLT_MAX, wrapWidth > 0.0f ? wrapWidth : 0.0f, text.data(),
                                       text.data() + text.size());
  return {s.x, s.y};
}

} // namespace Engine
