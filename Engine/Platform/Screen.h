// The screen the game draws to: size in pixels, dots per inch and the safe
// area (the part not covered by notches or rounded corners), all in pixels
// from the bottom-left corner. Headless values are settings; the window sets
// the real ones.
#pragma once
#include "Engine/Math/Rect.h"

namespace Engine {

class Screen {
public:
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
  static constexpr float kDefaultDpi = 160.0f;

  static int width();
  static int height();
  static float dpi();
  // The whole screen unless a safe area was set.
  static Rect safeArea();

  // Sizes below one pixel are raised to one; a negative dpi reads as 0 (unknown).
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect area);
  // Back to the whole screen.
  static void ClearSafeArea();
  // Headless defaults: 540 x 960 at 160 dpi, no safe-area inset.
  static void Reset();
};

} // namespace Engine
