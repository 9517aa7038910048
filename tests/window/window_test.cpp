// The real window on a virtual display: the demo scene drawn through OpenGL
// (a screenshot after 60 frames is a PNG showing the sky, the floor and the
// UI, a textured and radially filled image among it, and shadows), SDL's own event queue feeding Engine::Input (mouse, fingers, keys,
// typed text), and window events turning into pause, resume and quit.
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Graphics/DemoScene.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Gui/GuiSystem.h"
#include "Engine/Input/Input.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Window/WindowApp.h"
#include "support/KeepDrivers.h"
#include "support/Recorder.h"
#include "support/ImageFile.h"
#include "support/TestPaths.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

using namespace Engine;

namespace {

// Opens the window or ends the test: a failure under with-display.sh (which
// promises a display), a skip when run by hand without one.
#define OPEN_OR_SKIP(app)                                                        \
  if (!(app).Open()) {                                                           \
    if (std::getenv("VEXA_REQUIRE_DISPLAY")) FAIL() << "the window did not open"; \
    GTEST_SKIP() << "no display";                                                \
  }                                                                              \
  VexaTest::KeepGraphicsDriversLoaded()

// The fixed delta advances the clock by 1/60 s a frame, so 60 frames come to one second however
// fast the machine runs.
WindowOptions TestOptions() {
  WindowOptions o;
  o.fixedDelta = 1.0 / 60.0;
  o.pace = false;
  o.vsync = false;
  return o;
}

using Rgb = VexaTest::ImageFile::Rgb;

// SDL_PushEvent takes a non-const pointer and copies the event into SDL's queue, which is why a
// by-value parameter is enough. It returns 1 only when the event was queued; 0 means filtered out
// and a negative value an error. The ASSERT leaves just this helper, so the calling test carries
// on after a failure.
void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

// The event starts zeroed, so `which` is 0 and the click counts as a real mouse. The position is
// in window pixels from the top-left.
SDL_Event MouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// Unlike mouse events, x and y are fractions of the window from 0 to 1, still counted from the
// top-left.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Only the keycode is filled in. The scancode stays 0, so these tests exercise a key mapping that
// goes by `keysym.sym`.
SDL_Event Key(bool down, SDL_Keycode key) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  return e;
}

// The window id comes from the window of the current OpenGL context, so this can only be called
// once the app has opened its window.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  return e;
}

} // namespace

TEST(Window, DemoSceneScreenshotShowsSkyFloorAndUi) {
  const std::string path = VexaTest::MakeTempDir("window") + "/demo.png";
  WindowOptions options = TestOptions();
  options.benchFrames = 60; // also the frame limit
  options.screenshotPath = path;
  WindowApp app(options);
  app.runner().SetBuildList({{"Demo", BuildDemoScene}});
  // Index 0 refers to the one-entry build list, so the list has to be set first.
  app.runner().LoadScene(0);
  OPEN_OR_SKIP(app);
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);

  const WindowRunResult result = app.Run();
  EXPECT_TRUE(result.opened);
  EXPECT_EQ(result.frames, 60);
  // The run ended at the frame limit, not through a close event.
  EXPECT_FALSE(result.closed);
  EXPECT_EQ(result.frameTimes.frames, 60u);
  EXPECT_GT(result.frameTimes.p50Ms, 0.0);
  // A fixed delta runs the simulated clock, real time included, as headless.
  EXPECT_EQ(Time::frameCount(), 60);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), Time::Mutable().unscaledTime);
  // 60 frames of 1/60 s make 1 s; the tolerance absorbs rounding, since 1/60 has no exact binary
  // form.
  EXPECT_NEAR(Time::Mutable().unscaledTime, 1.0, 1e-9);
  ASSERT_TRUE(result.screenshotWritten);

  const VexaTest::ImageFile png = VexaTest::ReadImageFile(path);
  // The pixel positions used further down assume this exact size, so a wrong size ends the test
  // before they are read.
  ASSERT_EQ(png.width, 540);
  ASSERT_EQ(png.height, 960);
  std::set<int> colours;
  // Every seventh pixel in both directions gives 78 columns by 138 rows, 10,764 samples.
  for (int y = 0; y < png.height; y += 7)
    for (int x = 0; x < png.width; x += 7) {
      const Rgb c = png.At(x, y);
      // The three channels are packed into one integer so the set counts distinct colours: 1, 2, 3
      // becomes 65536 + 512 + 3 = 66051.
      colours.insert(c.r << 16 | c.g << 8 | c.b);
    }
  // A blank window or a few flat areas would stay below this count.
  EXPECT_GT(colours.size(), 50u);
  // Where the demo puts them (pixels from the top-left).
  const Rgb sky = png.At(200, 95), floor = png.At(270, 700), drop = png.At(150, 880), bar = png.At(270, 20);
  // These checks compare channels with a margin instead of exact colours, so small shading
  // differences between drivers do not fail them.
  EXPECT_GT(sky.b, sky.r + 40) << "sky blue below the bar";
  EXPECT_GT(floor.g, floor.b + 20) << "green floor in the lower middle";
  EXPECT_GT(floor.g, floor.r);
  EXPECT_GT(drop.r, 200) << "orange Drop button";
  EXPECT_LT(drop.b, 100);
  EXPECT_LT(bar.r + bar.g + bar.b, 200) << "dark bar at the top";
  EXPECT_LT(bar.b, sky.b);
  // The countdown ring, drawn from its texture, filled 70 % clockwise from the
  // top: its right side shows, its left side and its hole do not.
  const Rgb ringRight = png.At(511, 159), ringLeft = png.At(419, 159), hole = png.At(485, 179);
  // Clockwise from the top, the right side lies at 25 % and the left side at 75 %, so a 70 % fill
  // covers the first and stops short of the second. The third point is 20 pixels right of and 20
  // below the midpoint of the two, at 37.5 %: inside the filled sweep, so only the hole in the
  // texture keeps it from showing.
  EXPECT_GT(ringRight.g, 200);
  EXPECT_LT(ringLeft.g, 200);
  EXPECT_LT(hole.g, 200);
  // The ball's shadow falls on the floor beside it.
  const Rgb shadow = png.At(325, 482);
  EXPECT_LT(shadow.g * 2, floor.g) << "floor in the ball's shadow";
}

// Runs a table of steps against one open window. Each step queues its events, runs a single frame
// and checks the input state of that frame.
TEST(Window, SdlEventsReachEngineInput) {
  WindowApp app(TestOptions());
  OPEN_OR_SKIP(app);
  for (int i = 0; i < 3; ++i) app.Frame(); // whatever the X server sends on opening

  // SDL marks the mouse events it makes up from touches with this id. Counting them would report
  // one touch twice, as a finger and as a button.
  SDL_Event fromTouch = MouseButton(true, 5, 5);
  fromTouch.button.which = SDL_TOUCH_MOUSEID;
  struct Step {
    const char* name;
    std::vector<SDL_Event> events;
    std::function<void()> check;
  };
  // The order matters, because buttons, keys and fingers stay down from one step to the next.
  // Engine positions count y from the bottom: 200 on a 960 pixel high window becomes 760. A press
  // and release queued together must still be seen, so the press shows in one frame and the
  // release in the next.
  const Step steps[] = {
      {"motion, y flipped", {MouseMotion(100, 200)}, [] { EXPECT_EQ(Input::mousePosition(), (Vec3{100, 760, 0})); }},
      {"press", {MouseButton(true, 120, 220)}, [] {
         EXPECT_TRUE(Input::GetMouseButtonDown(0));
         EXPECT_EQ(Input::mousePosition(), (Vec3{120, 740, 0}));
       }},
      {"release", {MouseButton(false, 120, 220)}, [] { EXPECT_TRUE(Input::GetMouseButtonUp(0)); }},
      {"click within one frame: held", {MouseButton(true, 1, 1), MouseButton(false, 1, 1)},
       [] { EXPECT_TRUE(Input::GetMouseButtonDown(0)); }},
      {"... then released", {}, [] { EXPECT_TRUE(Input::GetMouseButtonUp(0)); }},
      {"mouse made up from a touch", {fromTouch}, [] { EXPECT_FALSE(Input::GetMouseButton(0)); }},
      {"key down", {Key(true, SDLK_a), Key(true, SDLK_RETURN)}, [] {
         EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
         EXPECT_TRUE(Input::GetKey(KeyCode::Return));
       }},
      {"key up", {Key(false, SDLK_a)}, [] {
         EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
         // Only A was released, so Return is still held from the step before.
         EXPECT_TRUE(Input::GetKey(KeyCode::Return));
       }},
      {"finger down", {Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)}, [] {
         ASSERT_EQ(Input::touchCount(), 1);
         // SDL's id 77 is reported as finger 0: the engine numbers fingers itself.
         EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
         EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
         // 0.5 * 540 = 270 across, and 960 - 0.25 * 960 = 720 up from the bottom.
         EXPECT_EQ(Input::GetTouch(0).position, (Vec2{270, 720}));
       }},
      {"finger moves", {Finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f)}, [] {
         ASSERT_EQ(Input::touchCount(), 1);
         EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
         EXPECT_EQ(Input::GetTouch(0).position, (Vec2{270, 480}));
       }},
      {"finger still", {}, [] {
         ASSERT_EQ(Input::touchCount(), 1);
         // A finger that sends no event in a frame must remain in the touch list.
         EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
       }},
      {"finger up", {Finger(SDL_FINGERUP, 77, 0.5f, 0.5f)}, [] {
         ASSERT_EQ(Input::touchCount(), 1);
         // The ended touch is still listed for this one frame; the next step expects it gone.
         EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
       }},
      {"finger gone", {}, [] { EXPECT_EQ(Input::touchCount(), 0); }},
  };
  for (const Step& s : steps) {
    // All steps share the same loop, so the name tells which one failed.
    SCOPED_TRACE(s.name);
    for (const SDL_Event& e : s.events) Push(e);
    ASSERT_TRUE(app.Frame());
    s.check();
  }
}

TEST(Window, TypedTextAndTheWheelReachTheGui) {
  struct Field : ComponentOf<Field> {
    // Starting with some text shows that typing adds to the end and does not replace what is
    // there.
    std::string text = "v=";
    Vec2 scroll;
    void OnGUI() override {
      // The edited text is returned, not kept by the GUI, so it must be stored and passed back in
      // the next call. The scroll position below works the same way.
      text = Gui::TextField({100, 300, 300, 40}, text);
      // A view 300 high over content 3000 high leaves 2700 to scroll.
      scroll = Gui::BeginScrollView({0, 500, 540, 300}, scroll, {0, 0, 540, 3000});
      Gui::EndScrollView();
    }
  };
  WindowApp app(TestOptions());
  auto* field = GameObject::Create("field")->AddComponent<Field>();
  OPEN_OR_SKIP(app);
  for (int i = 0; i < 3; ++i) app.Frame();
  // Window coordinates and GUI rectangles both count from the top-left.
  Push(MouseButton(true, 200, 320));
  // Press and release go into separate frames. The click lands inside the text field (x 100 to
  // 400, y 300 to 340) and gives it the focus that typed text needs.
  app.Frame();
  Push(MouseButton(false, 200, 320));
  app.Frame();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "42");
  Push(text);
  app.Frame();
  app.Frame();
  EXPECT_EQ(field->text, "v=42");

  // The wheel event carries no position here, so the pointer has to be inside the view (y 500 to
  // 800) beforehand.
  Push(MouseMotion(270, 650)); // over the scroll view
  app.Frame();
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  // Negative y is SDL's direction towards the user, which scrolls down and makes `scroll.y` grow.
  wheel.wheel.y = -3;
  wheel.wheel.preciseY = -3.0f;
  Push(wheel);
  app.Frame();
  app.Frame();
  EXPECT_GT(field->scroll.y, 0.0f);
}

TEST(Window, FocusAndMinimiseSendPauseAndClosingQuits) {
  VexaTest::Journal journal;
  WindowApp app(TestOptions());
  GameObject::Create("probe")->AddComponent<VexaTest::Recorder>(&journal, "p");
  OPEN_OR_SKIP(app);
  for (int i = 0; i < 3; ++i) app.Frame();
  // Drops whatever was recorded while starting up, so the list below begins with the first pushed
  // event.
  journal.clear();

  // Losing focus and being minimised overlap in the first four events, yet they must give one
  // pause and one resume. The last two minimise and restore a window that keeps its focus, giving
  // the second pair.
  for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                     SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
    Push(WindowEvent(what));
    ASSERT_TRUE(app.Frame());
  }
  Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
  EXPECT_FALSE(app.Frame());
  const WindowRunResult result = app.Run(); // already over: only the quit
  EXPECT_TRUE(result.closed);
  // Both Run and Finish are called after the close, and the expected list still holds a single
  // quit.
  app.Finish();

  std::vector<std::string> lifecycle;
  for (const auto& line : journal)
    if (line == "p:pause" || line == "p:resume" || line == "p:quit") lifecycle.push_back(line);
  EXPECT_EQ(lifecycle, (std::vector<std::string>{"p:pause", "p:resume", "p:pause", "p:resume", "p:quit"}));
}

TEST(FrameTimes, NearestRankPercentiles) {
  FrameTimes times;
  EXPECT_EQ(times.Percentiles().frames, 0u);
  EXPECT_EQ(times.Percentiles().p99Ms, 0.0);
  // Times go in as seconds, slowest first, so the percentiles must sort them. With 100 samples of
  // 1 to 100 ms, the nearest rank for 95 % is the 95th value, 95 ms.
  for (int ms = 100; ms >= 1; --ms) times.Add(ms / 1000.0); // any order
  const FramePercentiles p = times.Percentiles();
  EXPECT_EQ(p.frames, 100u);
  EXPECT_NEAR(p.p50Ms, 50.0, 1e-9);
  EXPECT_NEAR(p.p95Ms, 95.0, 1e-9);
  EXPECT_NEAR(p.p99Ms, 99.0, 1e-9);
  EXPECT_NEAR(p.maxMs, 100.0, 1e-9);
  EXPECT_EQ(Describe(p), "100 frames: p50 50.00 ms, p95 95.00 ms, p99 99.00 ms, max 100.00 ms");
}

TEST(Window, FrameDeltasDriveTheLoopUntilTheyEnd) {
  WindowApp app(TestOptions());
  OPEN_OR_SKIP(app);
  const std::vector<double> deltas{0.1, 0.25, 0.05};
  std::size_t next = 0;
  // The source is asked for each frame's delta, and an empty answer ends the run. It takes the
  // place of the fixed 1/60 s: three frames add up to 0.4 s, not 0.05 s. `next` and `deltas` are
  // captured by reference and must outlive Run.
  app.SetFrameDeltas([&]() -> std::optional<double> {
    if (next == deltas.size()) return std::nullopt;
    return deltas[next++];
  });
  const WindowRunResult result = app.Run();
  EXPECT_EQ(result.frames, 3);
  EXPECT_FALSE(result.closed);
  EXPECT_DOUBLE_EQ(Time::Mutable().unscaledTime, 0.4);
  EXPECT_DOUBLE_EQ(Time::realtimeSinceStartupAsDouble(), 0.4);
}
