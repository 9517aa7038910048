// The game in a window: a Runner driven by an SDL2/OpenGL 3.3 window's
// events and clock (or a fixed delta), drawing scene, retained UI and GUI
// each frame; a PNG of the last frame and frame-time percentiles at the end.
#pragma once
#include "Engine/Runtime/Runner.h"
#include "Engine/Window/FrameTimes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class GuiSystem;
class InputSource;

struct WindowOptions {
  int width = 540;  // window size in screen coordinates (portrait, as on a phone)
  int height = 960;
  std::string title = "Vexa";
  // > 0: every frame advances exactly this many seconds, real time included
  // (the simulated clock: runs give the verdicts of a headless run).
  double fixedDelta = 0.0;
  // > 0: the run ends after this many frames (then quits, as closing does).
  std::int64_t frames = 0;
  // Non-empty: a PNG of the last frame is written here when the run ends.
  std::string screenshotPath;
  // > 0: the times of the first N frames are kept for percentiles; the run
  // also ends after N frames unless `frames` says otherwise.
  int benchFrames = 0;
  bool vsync = true;
  // Sleep to Time::targetFrameRate() (60 when unset and vsync is off).
  bool pace = true;
  int msaaSamples = 4;
  // Open in SDL's windowless video drivers too (offscreen rendering); off,
  // a machine without a display fails to open instead of running unseen.
  bool allowWindowless = false;
  // Whether a failed Open writes its error line; a program that says in its
  // own line what it does instead turns this off and reads openFailure().
  bool logOpenFailure = true;
};

struct WindowRunResult {
  bool opened = false;  // false: no window (no display, no OpenGL 3.3); nothing ran
  std::int64_t frames = 0;
  bool closed = false;  // the window was closed or quit was asked for before the frame limit
  bool screenshotWritten = false;
  FramePercentiles frameTimes; // of the frames kept (see benchFrames)
};

class WindowApp {
public:
  explicit WindowApp(WindowOptions options = {});
  ~WindowApp();
  WindowApp(const WindowApp&) = delete;
  WindowApp& operator=(const WindowApp&) = delete;

  // The loop everything runs in; scenes can be set up before Open.
  Runner& runner();
  World& world() { return runner().world(); }
  PlayerLoop& loop() { return runner().loop(); }
  GuiSystem& gui() { return runner().gui(); }
  const WindowOptions& options() const;

  // Opens the window; false, with one error line, when it cannot.
  bool Open();
  // Why the last Open failed, "" when it did not.
  const std::string& openFailure() const;
  bool IsOpen() const;
  // One frame. False once the run should end: the window was closed,
  // RequestQuit was called, or the frame limit was reached.
  bool Frame();
  // Ends the run once: the screenshot (if asked for), then the loop's quit
  // (components save their progress). Later frames do nothing.
  void Finish();
  // Open (when needed), frames until one returns false, then Finish.
  WindowRunResult Run();
  // Ends the run at the next frame, as closing the window does.
  void RequestQuit();
  // The page (or window) went out of sight or came back: paused while
  // hidden, as when minimised (the pause saves).
  void SetHidden(bool hidden);

  // The window's own input (mouse, fingers, keys), installed as Engine::Input's
  // source by Open; wrap it to record a run, or replace it to replay one.
  std::shared_ptr<InputSource> windowInput() const;
  // From now on each frame runs with the delta this returns, instead of the
  // clock or fixedDelta (e.g. a replay's recorded deltas); returning nothing
  // ends the run. Real time then follows the deltas, as headless.
  void SetFrameDeltas(std::function<std::optional<double>()> next);

  // Draws the last frame again and writes it as a PNG.
  bool SaveScreenshot(const std::string& path);
  std::int64_t frameCount() const;
  const FrameTimes& frameTimes() const;

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

} // namespace Engine
