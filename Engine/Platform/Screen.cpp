// Screen settings, kept as process-wide values.
#include "Engine/Platform/Screen.h"

#include <algorithm>

namespace Engine {

namespace {
// Keeps one process-wide set of screen values; size and dpi are corrected when set, so the getters
// return them as stored. A flag decides whether the safe area is an explicit rectangle or the
// whole screen.
struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  bool hasSafeArea = false;
  Rect safeArea;
};
ScreenState g_screen;
} // namespace

int Screen::width() { return g_screen.width; }
int Screen::height() { return g_screen.height; }
float Screen::dpi() { return g_screen.dpi; }

Rect Screen::safeArea() {
  if (g_screen.hasSafeArea) return g_screen.safeArea;
  // Computed on each call, so it follows later size changes.
  return {0, 0, static_cast<float>(g_screen.width), static_cast<float>(g_screen.height)};
}

void Screen::SetSize(int width, int height) {
  g_screen.width = std::max(1, width);
  g_screen.height = std::max(1, height);
}

// The comparison is false for NaN, which therefore also becomes 0.
void Screen::SetDpi(float dpi) { g_screen.dpi = dpi > 0.0f ? dpi : 0.0f; }

void Screen::SetSafeArea(Rect area) {
  g_screen.safeArea = area;
  g_screen.hasSafeArea = true;
}

void Screen::ClearSafeArea() { g_screen.hasSafeArea = false; }

void Screen::Reset() { g_screen = ScreenState{}; }

} // namespace Engine
