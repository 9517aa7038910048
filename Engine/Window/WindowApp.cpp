// The window's frame: events (input; focus and minimise -> pause; close ->
// quit), step, draw, show, pace; start-up and the end.
#include "Engine/Window/WindowApp.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Graphics/RenderSystem.h"
#include "Engine/Gui/GuiSystem.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Clipboard.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Window/GlRenderer.h"
#include "Engine/Window/PngFile.h"
#include "Engine/Window/SdlGlWindow.h"
#include "Engine/Window/SdlInputSource.h"

#include "Engine/Platform/SdlLibrary.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace Engine {

namespace {
using Clock = std::chrono::steady_clock;
// Runs the game loop around one window. Open builds the window, then the renderer that needs its
// GL context, then connects input, clipboard and the render system to the runner. Each Frame
// drains events, picks a delta, steps the runner, which also draws through the render system, then
// swaps and paces. quitAsked and limitReached both stop further frames, but only the first can
// count as a close. Finish takes the screenshot before telling the runner to quit.
double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
} // namespace

struct WindowApp::Impl {
  // times reads options, so options must stay declared before it. A negative benchFrames counts as
  // 0. With benchFrames 300 and frames unset, the run is limited to 300 frames.
  explicit Impl(WindowOptions o) : options(std::move(o)), times(static_cast<std::size_t>(std::max(0, options.benchFrames))) {
    if (options.benchFrames > 0 && options.frames <= 0) options.frames = options.benchFrames;
    runner.SetWaitForNetwork(false); // frames are paced in real time
  }

  void ApplySize();
  void HandleEvent(const SDL_Event& e);
  void UpdatePause();
  void Pace(Clock::time_point frameStart);

  WindowOptions options;
  std::string openFailure;
  Runner runner;
  SdlGlWindow window;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<RenderSystem> render;
  std::shared_ptr<SdlInputSource> input = std::make_shared<SdlInputSource>();
  std::function<std::optional<double>()> frameDeltas;
  FrameTimes times;
  Clock::time_point started = Clock::now();
  Clock::time_point lastFrame{};
  Clock::time_point deadline{};
  std::int64_t frames = 0;
  bool quitAsked = false;
  bool limitReached = false;
  bool finished = false;
  bool focused = true;
  bool minimised = false;
  // The pause state last passed to the runner, so UpdatePause acts only on a change.
  bool pauseSent = false;
  bool lastScreenshotOk = false;
};

// Run by Open after the renderer exists and again on each size change, so the screen, the input
// scaling and the renderer agree on one size.
void WindowApp::Impl::ApplySize() {
  const WindowSize s = window.Size();
  Screen::SetSize(s.drawableWidth, s.drawableHeight);
  Screen::SetDpi(window.Dpi());
  Screen::ClearSafeArea(); // a desktop window has no notch or rounded corners
  input->SetSizes(s.windowWidth, s.windowHeight, s.drawableWidth, s.drawableHeight);
  if (renderer) renderer->SetDrawableSize(s.drawableWidth, s.drawableHeight);
}

// Losing focus and then being minimised pauses once; being restored without focus stays paused.
// Input is released before the pause, since key releases that happen elsewhere may not arrive
// here.
void WindowApp::Impl::UpdatePause() {
  const bool paused = !focused || minimised;
  if (paused == pauseSent) return;
  pauseSent = paused;
  if (paused) input->ReleaseAll();
  runner.Pause(paused);
}

void WindowApp::Impl::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quitAsked = true; return;
    case SDL_TEXTINPUT: runner.gui().AddInputText(e.text.text); return;
    case SDL_MOUSEWHEEL: runner.gui().AddMouseWheel(e.wheel.preciseY); return;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != window.WindowId()) return;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quitAsked = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: ApplySize(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimised = false; break;
        default: break;
      }
      UpdatePause();
      return;
    default: input->HandleEvent(e); return;
  }
}

void WindowApp::Impl::Pace(Clock::time_point frameStart) {
  if (!options.pace) return;
  const int target = Time::targetFrameRate();
  // A target of 30 gives about 33 ms per frame. With no target and vsync active the period is 0
  // and no sleep is added, as the swap does the waiting.
  double period = target > 0 ? 1.0 / target : (window.VsyncActive() ? 0.0 : 1.0 / 60.0);
  if (period <= 0.0) return;
  const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
  // The deadline advances by whole periods rather than from the current time, so small oversleeps
  // do not add up.
  deadline += step;
  const auto now = Clock::now();
  // At 60 fps, a frame that runs 10 ms late keeps its deadline and the next one catches up. After
  // a 50 ms frame the deadline restarts from now, so no burst of unpaced frames follows.
  if (deadline < now - step || deadline > frameStart + 2 * step) deadline = now; // fell behind or clock jumped
  if (deadline > now) std::this_thread::sleep_until(deadline);
}

WindowApp::WindowApp(WindowOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {}

WindowApp::~WindowApp() {
  Impl& m = *m_impl;
  // The loop was given a raw pointer, so the system is taken out before render is destroyed.
  if (m.render) m.runner.loop().RemoveSystem(m.render.get());
  // A source the caller installed in place of the window's own is left alone.
  if (Input::Source() == m.input) Input::SetSource(nullptr);
  if (m.window.IsOpen()) Clipboard::SetBackend({}, {});
  m.runner.gui().SetPaintRetainedUi(false);
  m.render.reset();
  m.renderer.reset(); // needs the context, which the window closes below
  m.window.Close();
}

Runner& WindowApp::runner() { return m_impl->runner; }
const WindowOptions& WindowApp::options() const { return m_impl->options; }
const std::string& WindowApp::openFailure() const { return m_impl->openFailure; }

bool WindowApp::IsOpen() const { return m_impl->window.IsOpen(); }
std::int64_t WindowApp::frameCount() const { return m_impl->frames; }
const FrameTimes& WindowApp::frameTimes() const { return m_impl->times; }
void WindowApp::RequestQuit() { m_impl->quitAsked = true; }

// Shares the minimised flag with the window events, so a real-time run also stops stepping while
// hidden.
void WindowApp::SetHidden(bool hidden) {
  m_impl->minimised = hidden;
  m_impl->UpdatePause();
}
std::shared_ptr<InputSource> WindowApp::windowInput() const { return m_impl->input; }

// Works before or after Open: Open installs its real-time source only when no delta function is
// set.
void WindowApp::SetFrameDeltas(std::function<std::optional<double>()> next) {
  m_impl->frameDeltas = std::move(next);
  m_impl->runner.loop().SetRealtimeSource(nullptr); // the simulated clock
}

bool WindowApp::Open() {
  Impl& m = *m_impl;
  if (m.window.IsOpen()) return true;
  m.openFailure = m.window.Open(m.options.title, m.options.width, m.options.height, m.options.msaaSamples,
                                m.options.vsync, m.options.allowWindowless);
  if (!m.openFailure.empty()) {
    if (m.options.logOpenFailure) Log::Error("Window: cannot open (" + m.openFailure + ")");
    return false;
  }
  try {
    // Needs the context the window has just created; on failure the window is closed again, so
    // IsOpen stays false.
    m.renderer = std::make_unique<GlRenderer>();
  } catch (const std::exception& e) {
    m.openFailure = std::string("cannot draw: ") + e.what();
    if (m.options.logOpenFailure) Log::Error("Window: " + m.openFailure);
    m.window.Close();
    return false;
  }
  m.ApplySize();
  Input::SetSource(m.input);
  Clipboard::SetBackend([](const std::string& text) { Sdl().SetClipboardText(text.c_str()); },
                        [] {
                          // SDL allocates the text, so it is copied and then released with SDL's
                          // own free; null becomes an empty string.
                          char* text = Sdl().GetClipboardText();
                          std::string copy = text ? text : "";
                          Sdl().free(text);
                          return copy;
                        });
  m.runner.gui().SetPaintRetainedUi(true);
  m.render = std::make_unique<RenderSystem>(m.runner.world(), *m.renderer, &m.runner.gui());
  m.runner.loop().AddSystem(m.render.get());
  if (m.options.fixedDelta <= 0.0 && !m.frameDeltas) {
    // Captured by value, so the clock function does not depend on this object's lifetime.
    const Clock::time_point started = m.started;
    m.runner.loop().SetRealtimeSource([started] { return Seconds(Clock::now() - started); });
  }
  m.lastFrame = m.deadline = Clock::now();
  return true;
}

bool WindowApp::Frame() {
  Impl& m = *m_impl;
  if (m.finished || m.limitReached || m.quitAsked || !m.window.IsOpen()) return false;
  const auto start = Clock::now();
  SDL_Event e;
  while (Sdl().PollEvent(&e)) m.HandleEvent(e);
  if (m.quitAsked) return false;
  // Only real-time runs idle here; runs with a fixed or supplied delta keep stepping while
  // minimised. Idle passes are not counted as frames.
  if (m.minimised && m.options.fixedDelta <= 0.0 && !m.frameDeltas) {
#ifndef __EMSCRIPTEN__
    // With a null event pointer SDL leaves the event queued, so the next Frame's poll still
    // receives it.
    Sdl().WaitEventTimeout(nullptr, 100); // nothing to show: wait for the window to come back
#endif
    // Keeps the time spent hidden out of the next delta.
    m.lastFrame = Clock::now();
    return true;
  }

  double delta = m.options.fixedDelta;
  if (m.frameDeltas) {
    const std::optional<double> next = m.frameDeltas();
    if (!next) {
      // Running out of deltas counts as a limit, so Run does not report the window as closed.
      m.limitReached = true;
      return false;
    }
    delta = *next;
  } else if (delta <= 0.0) {
    // The first frame has no earlier one to measure from, so it takes 1/60 s.
    delta = m.frames == 0 ? 1.0 / 60.0 : Seconds(start - m.lastFrame);
  }
  m.lastFrame = start;
  m.runner.Step(delta);
  // This frame is still shown and counted; the next call returns false.
  if (m.runner.HasQuit()) m.quitAsked = true; // the application asked to quit during the frame
  m.window.Swap();
  ++m.frames;
  // Measured before Pace, so the pacing sleep is not part of the frame time.
  if (static_cast<int>(m.times.Count()) < m.options.benchFrames) m.times.Add(Seconds(Clock::now() - start));
  if (m.options.frames > 0 && m.frames >= m.options.frames) {
    m.limitReached = true;
    return false;
  }
  m.Pace(start);
  return true;
}

void WindowApp::Finish() {
  Impl& m = *m_impl;
  if (m.finished) return;
  // Set before the work below, so a nested or repeated call returns at once.
  m.finished = true;
  if (!m.options.screenshotPath.empty() && m.window.IsOpen()) SaveScreenshot(m.options.screenshotPath);
  m.runner.Quit();
}

WindowRunResult WindowApp::Run() {
  WindowRunResult result;
  if (!Open()) return result;
  result.opened = true;
  while (Frame()) {
  }
  result.closed = m_impl->quitAsked && !m_impl->limitReached;
  Finish();
  result.frames = m_impl->frames;
  result.screenshotWritten = m_impl->lastScreenshotOk;
  result.frameTimes = m_impl->times.Percentiles();
  return result;
}

bool WindowApp::SaveScreenshot(const std::string& path) {
  Impl& m = *m_impl;
  // render is set only by a successful Open.
  if (!m.render) {
    Log::Error("Screenshot: no window is open");
    return false;
  }
  // A swap leaves the back buffer's contents undefined, so the frame is drawn again before its
  // pixels are read.
  m.render->Redraw();
  int w = 0, h = 0;
  const auto pixels = m.renderer->ReadPixels(w, h);
  m.lastScreenshotOk = WritePng(path, w, h, pixels);
  return m.lastScreenshotOk;
}

} // namespace Engine
