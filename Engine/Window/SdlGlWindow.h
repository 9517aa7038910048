// An SDL2 window with an OpenGL 3.3 core context (libepoxy resolves the
// calls): resizable, optionally multisampled, vsync when the driver has it.
// Opening fails with a message (no display, no such context) instead of
// throwing, so the caller can fall back to running headless. SDL's
// windowless video drivers (offscreen, dummy) count as no display unless
// asked for: by the caller, or by naming one in SDL_VIDEODRIVER.
#pragma once
#include <string>

struct SDL_Window;

namespace Engine {

struct WindowSize {
  int windowWidth = 0, windowHeight = 0;     // screen coordinates (mouse events)
  int drawableWidth = 0, drawableHeight = 0; // pixels (drawing, Screen)
};

class SdlGlWindow {
public:
  SdlGlWindow() = default;
  ~SdlGlWindow();
  SdlGlWindow(const SdlGlWindow&) = delete;
  SdlGlWindow& operator=(const SdlGlWindow&) = delete;

  // Empty on success, else why it failed (and nothing stays open).
  std::string Open(const std::string& title, int width, int height, int msaaSamples, bool vsync,
                   bool allowWindowless = false);
  void Close();
  bool IsOpen() const { return m_window != nullptr; }
  bool VsyncActive() const { return m_vsync; }

  WindowSize Size() const;
  // Dots per inch of the window's display; 96 when the system does not say.
  float Dpi() const;
  void Swap();
  unsigned WindowId() const;

private:
  // Starts SDL's video; "" on success, else why not.
  std::string InitVideo(bool windowlessAllowed);

  SDL_Window* m_window = nullptr;
  void* m_context = nullptr;
  bool m_vsync = false;
  bool m_videoInit = false;
};

} // namespace Engine
