// Style measuring and the default skin.
#include "Engine/Gui/GuiStyle.h"

#include "Engine/Gui/Gui.h"
#include "Engine/Gui/GuiFonts.h"

#include <cstdint>

namespace Engine {

namespace {
// Measures text for a style and builds the default skin. The backgrounds are one-pixel textures of
// a single colour, created once and shared by the skins that Default returns. A style without its
// own font size reads the current skin through Gui, so measuring depends on which skin is set at
// the time of the call.
std::shared_ptr<Texture> Flat(const char* name, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  return std::make_shared<Texture>(name, 1, 1, std::vector<std::uint8_t>{r, g, b, a});
}

struct SkinTextures {
  std::shared_ptr<Texture> button = Flat("GuiButton", 72, 72, 72, 235);
  std::shared_ptr<Texture> buttonHover = Flat("GuiButtonHover", 96, 96, 96, 240);
  std::shared_ptr<Texture> buttonActive = Flat("GuiButtonActive", 44, 44, 44, 245);
  std::shared_ptr<Texture> field = Flat("GuiTextField", 24, 24, 24, 235);
  std::shared_ptr<Texture> fieldActive = Flat("GuiTextFieldActive", 12, 12, 12, 245);
  std::shared_ptr<Texture> box = Flat("GuiBox", 40, 40, 40, 200);
  std::shared_ptr<Texture> window = Flat("GuiWindow", 30, 30, 30, 240);
};

// Built on the first call and kept for the process. Skins hold shared pointers to these textures,
// so changing the contents of one would show in each skin that uses it.
const SkinTextures& Textures() {
  static const SkinTextures textures;
  return textures;
}
} // namespace

// Zero and negative sizes both fall back to the current skin, so the result can change after
// Gui::SetSkin even though the style did not.
float GuiStyle::EffectiveFontSize() const {
  return static_cast<float>(fontSize > 0 ? fontSize : Gui::skin().fontSize);
}

// Text measuring 40 by 14 in the default button style, with padding 6, 6, 3 and 3, gives 52 by 20.
// The fixed sizes and word wrap of the style are not taken into account.
Vec2 GuiStyle::CalcSize(std::string_view text) const {
  const Vec2 t = GuiFonts::Measure(text, EffectiveFontSize());
  return {t.x + padding.left + padding.right, t.y + padding.top + padding.bottom};
}

GuiSkin GuiSkin::Default() {
  const SkinTextures& tex = Textures();
  const Color light{0.9f, 0.9f, 0.9f, 1.0f};
  GuiSkin skin;

  skin.button.name = "button";
  skin.button.normal = {light, tex.button};
  skin.button.hover = {Color::White(), tex.buttonHover};
  skin.button.active = {Color::White(), tex.buttonActive};
  skin.button.alignment = TextAnchor::MiddleCenter;
  // The order is left, right, top, bottom, so this adds 12 px to the width and 6 px to the height.
  skin.button.padding = {6, 6, 3, 3};

  skin.box.name = "box";
  skin.box.normal = {light, tex.box};
  skin.box.alignment = TextAnchor::UpperCenter;
  skin.box.padding = {4, 4, 4, 4};

  skin.textField.name = "textfield";
  skin.textField.normal = {light, tex.field};
  skin.textField.hover = {light, tex.field};
  skin.textField.active = {Color::White(), tex.fieldActive};
  skin.textField.alignment = TextAnchor::MiddleLeft;
  skin.textField.padding = {3, 3, 3, 3};

  skin.label.name = "label";
  skin.label.normal = {light, nullptr};
  skin.label.wordWrap = true;
  skin.label.padding = {0, 0, 2, 2};

  skin.window.name = "window";
  skin.window.normal = {light, tex.window};
  skin.window.alignment = TextAnchor::UpperCenter;

  skin.verticalScrollbar.name = "verticalscrollbar";
  skin.verticalScrollbar.fixedWidth = 15;
  skin.horizontalScrollbar.name = "horizontalscrollbar";
  skin.horizontalScrollbar.fixedHeight = 15;
  return skin;
}

} // namespace Engine
