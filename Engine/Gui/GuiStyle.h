// Looks of the immediate-mode GUI: a style per kind of control (text colour
// and background texture per state, font size, alignment, padding, fixed
// sizes) and the skin that holds the default style of every control.
#pragma once
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector.h"
#include "Engine/Render/Texture.h"
#include "Engine/Ui/Text.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

struct GuiStyleState {
  Color textColor = Color::Black();
  // Drawn behind the content, tinted by the GUI background colour; none
  // draws nothing.
  std::shared_ptr<Texture> background;
};

struct GuiOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class GuiStyle {
public:
  // A new empty style: no backgrounds, black text, the skin's font size,
  // upper-left alignment, no padding.
  GuiStyle() = default;

  std::string name;
  GuiStyleState normal;
  // States of a control under the pointer and pressed (or a focused text
  // field); a state without a background uses the normal one.
  GuiStyleState hover;
  GuiStyleState active;
  // Pixels; 0 uses the skin's font size.
  int fontSize = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
  GuiOffset padding;
  bool wordWrap = false;
  // A non-zero fixed size replaces the rectangle's width or height (for
  // scrollbars: the bar's thickness).
  float fixedWidth = 0;
  float fixedHeight = 0;

  // Size in pixels the text takes in this style, padding included (the
  // widest line, and the line height per line).
  Vec2 CalcSize(std::string_view text) const;
  // The font size this style draws with.
  float EffectiveFontSize() const;
};

class GuiSkin {
public:
  // The engine's default look: grey buttons and boxes with light text, dark
  // text fields, white labels, a 15 px vertical scrollbar.
  static GuiSkin Default();

  int fontSize = 14;
  GuiStyle box;
  GuiStyle button;
  GuiStyle textField;
  GuiStyle label;
  GuiStyle window;
  GuiStyle verticalScrollbar;
  GuiStyle horizontalScrollbar;
};

} // namespace Engine
