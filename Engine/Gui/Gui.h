// The immediate-mode GUI components draw in OnGUI, over Dear ImGui: buttons,
// text fields, labels, boxes, scroll views, pop-up windows, colours, skin.
#pragma once
#include "Engine/Gui/GuiStyle.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/Math/Vector.h"

#include <string>
#include <string_view>

namespace Engine {

// Rectangles are screen pixels from the TOP-left corner, y downwards (pointer
// positions count from the bottom-left). Each call draws and takes input at
// once; outside a GUI pass calls do nothing (one error line per frame).
class Gui {
public:
  // A game's own font for the GUI and the UI's text, before the first frame
  // (GuiFonts::LoadFont: false, with one warning, when it cannot be used).
  static bool LoadFont(const std::string& path, float size = 0.0f);

  // True once the pointer was pressed and released on the button.
  static bool Button(const Rect& position, std::string_view text);
  static bool Button(const Rect& position, std::string_view text, const GuiStyle& style);
  // A one-line field showing `text`; returns the text as edited this pass.
  static std::string TextField(const Rect& position, std::string_view text);
  static std::string TextField(const Rect& position, std::string_view text, const GuiStyle& style);
  static void Label(const Rect& position, std::string_view text);
  static void Label(const Rect& position, std::string_view text, const GuiStyle& style);
  static void Box(const Rect& position, std::string_view text);
  static void Box(const Rect& position, std::string_view text, const GuiStyle& style);

  // A view of `position` onto the content `viewRect`, scrolled by
  // `scrollPosition`; the point (viewRect.x, viewRect.y) shows at the view's
  // top-left when not scrolled. Controls until EndScrollView are placed in
  // content coordinates and clipped to the view. Returns the scroll position
  // after this pass's scrollbar input, kept within the content. A view (like
  // a window) takes pointer input from the second pass it is drawn in.
  static Vec2 BeginScrollView(const Rect& position, Vec2 scrollPosition, const Rect& viewRect,
                              bool alwaysShowHorizontal = false, bool alwaysShowVertical = false);
  static void EndScrollView();

  // A pop-up window over everything else, at `clientRect` in screen pixels
  // wherever it is called from; the controls inside are placed relative to
  // its top-left corner. `id` tells windows apart from pass to pass.
  static void BeginWindow(int id, const Rect& clientRect, std::string_view title);
  static void BeginWindow(int id, const Rect& clientRect, std::string_view title, const GuiStyle& style);
  static void EndWindow();
  // BeginWindow, `contents(id)`, EndWindow (also when `contents` throws).
  template <class F> static Rect Window(int id, const Rect& clientRect, F&& contents, std::string_view title) {
    BeginWindow(id, clientRect, title);
    struct Closer {
      ~Closer() { EndWindow(); }
    } closer;
    contents(id);
    return clientRect;
  }

  // Tint of every background (multiplied with `color`), of every text
  // (`contentColor`), and of both (`color`). White draws as the style says.
  static Color backgroundColor();
  static void SetBackgroundColor(Color color);
  static Color contentColor();
  static void SetContentColor(Color color);
  static Color color();
  static void SetColor(Color color);

  // The skin controls use when no style is given. A new GuiSystem starts
  // from GuiSkin::Default() with white colours.
  static GuiSkin& skin();
  static void SetSkin(const GuiSkin& skin);
  static void ResetState();
};

} // namespace Engine
