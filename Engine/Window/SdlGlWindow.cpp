// SDL video start-up, context creation with fallbacks, swap and sizes.
#include "Engine/Window/SdlGlWindow.h"

#include "Engine/Platform/SdlLibrary.h"
#include "Engine/Window/GlApi.h"

#include <cstdlib>

#include <string_view>
#include <vector>

namespace Engine {

namespace {
void SetContextAttributes(int msaaSamples) {
  Sdl().GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
  // WebGL 2 on the page's canvas.
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Sdl().GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, msaaSamples > 0 ? 1 : 0);
  Sdl().GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, msaaSamples > 0 ? msaaSamples : 0);
}

// A video driver that shows nothing on a screen: a window there would run
// unseen for ever.
bool IsWindowless(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// On Linux a screen is reached through an X or a Wayland display named in the
// environment; with neither, SDL would try Wayland (which complains on the
// terminal) and then fall back to its windowless driver.
bool NoDisplayNamed() {
#ifdef __linux__
  return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY");
#else
  return false;
#endif
}
// The drivers of the displays the environment names, to ask for one by one.
std::vector<const char*> NamedDisplayDrivers() {
  std::vector<const char*> drivers;
  if (IsSet("DISPLAY")) drivers.push_back("x11");
  if (IsSet("WAYLAND_DISPLAY")) drivers.push_back("wayland");
  return drivers;
}

bool InitVideoWith(const char* driver) {
  Sdl().SetHint(SDL_HINT_VIDEODRIVER, driver);
  const bool done = Sdl().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
  Sdl().ResetHint(SDL_HINT_VIDEODRIVER);
  return done;
}

constexpr int kDisplayAttempts = 4;
} // namespace

SdlGlWindow::~SdlGlWindow() { Close(); }

// SDL's pick first. A connection to a named display now and then fails at
// once (seen with Xvfb) and SDL then takes its windowless driver: that
// display's driver is asked for again a few times before giving up.
std::string SdlGlWindow::InitVideo(bool windowlessAllowed) {
  if (Sdl().InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return std::string("no display: ") + Sdl().GetError();
  const std::string picked = Sdl().GetCurrentVideoDriver() ? Sdl().GetCurrentVideoDriver() : "";
  if (windowlessAllowed || !IsWindowless(picked)) {
    m_videoInit = true;
    return {};
  }
  Sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  for (int attempt = 0; attempt < kDisplayAttempts; ++attempt)
    for (const char* driver : NamedDisplayDrivers())
      if (InitVideoWith(driver)) {
        m_videoInit = true;
        return {};
      }
  return "no display: SDL found only its windowless \"" + picked + "\" video driver";
}

std::string SdlGlWindow::Open(const std::string& title, int width, int height, int msaaSamples, bool vsync,
                              bool allowWindowless) {
  Close();
  const bool driverNamed = IsSet("SDL_VIDEODRIVER");
  if (!driverNamed && !allowWindowless && NoDisplayNamed())
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  if (!LoadSdl()) return SdlLoadError();
  Sdl().SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  Sdl().SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (std::string why = InitVideo(allowWindowless || driverNamed); !why.empty()) return why;

  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // With multisampling first, then without: some drivers offer none.
  for (int samples : {msaaSamples, 0}) {
    SetContextAttributes(samples);
    m_window = Sdl().CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (m_window) m_context = Sdl().GL_CreateContext(m_window);
    if (m_context || samples == 0) break;
    if (m_window) Sdl().DestroyWindow(m_window);
    m_window = nullptr;
  }
  if (!m_window || !m_context) {
    std::string why = std::string("no OpenGL 3.3 core context: ") + Sdl().GetError();
    Close();
    return why;
  }
#ifndef __EMSCRIPTEN__
  if (epoxy_gl_version() < 33) {
    Close();
    return "no OpenGL 3.3 core context: the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
           std::to_string(epoxy_gl_version() % 10);
  }
#endif
  m_vsync = vsync && Sdl().GL_SetSwapInterval(1) == 0;
  if (!vsync) Sdl().GL_SetSwapInterval(0);
  Sdl().StartTextInput();
  return {};
}

void SdlGlWindow::Close() {
  if (m_context) Sdl().GL_DeleteContext(m_context);
  if (m_window) Sdl().DestroyWindow(m_window);
  m_context = nullptr;
  m_window = nullptr;
  if (m_videoInit) Sdl().QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  m_videoInit = false;
}

WindowSize SdlGlWindow::Size() const {
  WindowSize s;
  if (!m_window) return s;
  Sdl().GetWindowSize(m_window, &s.windowWidth, &s.windowHeight);
  Sdl().GL_GetDrawableSize(m_window, &s.drawableWidth, &s.drawableHeight);
  return s;
}

float SdlGlWindow::Dpi() const {
  float dpi = 0.0f;
  if (m_window && Sdl().GetDisplayDPI(Sdl().GetWindowDisplayIndex(m_window), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f)
    return dpi;
  return 96.0f;
}

void SdlGlWindow::Swap() {
  if (m_window) Sdl().GL_SwapWindow(m_window);
}

unsigned SdlGlWindow::WindowId() const { return m_window ? Sdl().GetWindowID(m_window) : 0u; }

} // namespace Engine
