// The game in a real window on the virtual display: level 0 played with real
// SDL mouse events (presses and drags planted by the autoplay's plan, then a
// click on Drop) is won and the level rises; the frame shows the floor and the
// UI; the run's recording replayed headless reaches the very same state; and
// a record made with other content is refused.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/RecordingInputSource.h"
#include "Engine/Input/ReplayInputSource.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Random/Random.h"
#include "Engine/Window/WindowApp.h"
#include "Framework/Controllers.h"
#include "Framework/Pool.h"
#include "Framework/_BaseController.h"
#include "Game/Autoplay/AutoplayDriver.h"
#include "Game/GameController.h"
#include "Game/Scene/GameRecording.h"
#include "Game/Scene/GameScene.h"
#include "support/GameWindow.h"
#include "support/ImageFile.h"
#include "support/TestPaths.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace Engine;
using Vexa::_BaseController;

namespace {
constexpr std::int64_t kSeed = 7;

void StartLevelZero() {
  Random::InitState(kSeed);
  Vexa::Pool::Set<Vexa::PlayerSecret>(std::make_shared<Vexa::PlayerSecret>());
}

SceneEntry GameSceneEntry() { return Vexa::GameScene(VexaTest::SourceDir() + "/assets/GameConfig.json"); }

// Turns the autoplay's scripted mouse into SDL events, so the game hears them
// through the window's own input, as a person's mouse.
class SdlMouse {
public:
  explicit SdlMouse(int height) : m_height(height) {}
  void Push(const InputFrame& frame) {
    const Vec2 p = frame.mousePosition;
    const int x = static_cast<int>(p.x), y = m_height - static_cast<int>(p.y);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = y;
    SDL_PushEvent(&motion);
    const bool down = frame.MouseButton(0);
    if (down != m_down) {
      SDL_Event button{};
      button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      button.button.button = SDL_BUTTON_LEFT;
      button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      button.button.x = x;
      button.button.y = y;
      SDL_PushEvent(&button);
      m_down = down;
    }
  }

private:
  int m_height;
  bool m_down = false;
};

struct Outcome {
  int level = 0;
  Vec3 objectAt{};
};

Outcome Observe() {
  auto* game = Controllers::Get<Vexa::GameController>();
  Outcome o;
  o.level = _BaseController::PlayerData()->level;
  if (game && game->m_ObjectDrop) o.objectAt = game->m_ObjectDrop->transform().position();
  return o;
}
} // namespace

TEST(GameWindow, MousePlaysLevelZeroAndTheRecordingReplaysToTheSameState) {
  const std::string dir = VexaTest::MakeTempDir("game-window");
  const std::string recordPath = dir + "/level0.rec", shotPath = dir + "/game.png";
  Outcome played;
  {
    StartLevelZero();
    WindowApp app(VexaTest::SteppedWindowOptions());
    if (!VexaTest::OpenGameWindow(app)) return;
    auto recording = RecordingInputSource::Open(app.windowInput(), recordPath,
                                                Vexa::GameRecordHeader(kSeed, "level 0 by mouse"));
    ASSERT_NE(recording, nullptr);
    Input::SetSource(recording);

    auto plan = std::make_shared<ScriptedInputSource>();
    Vexa::AutoplayOptions solve;
    solve.firstLevel = solve.lastLevel = 0;
    solve.aimError = 0; // each layout once, as a player who tries again would
    auto* driver = app.world().CreateObject("Player")->AddComponent<Vexa::AutoplayDriver>(solve, plan);
    SdlMouse mouse(app.options().height);
    std::set<int> linesSeen;
    for (int frame = 0; frame < 3000 && !driver->Finished(); ++frame) {
      InputFrame next;
      plan->Poll(1.0 / 60.0, next);
      mouse.Push(next);
      ASSERT_TRUE(app.Frame());
      if (auto* game = Controllers::Get<Vexa::GameController>()) linesSeen.insert(game->m_CurrentCountLine);
    }
    ASSERT_TRUE(driver->Finished());
    ASSERT_EQ(driver->Results().size(), 1u);
    EXPECT_TRUE(driver->Results()[0].won);
    EXPECT_TRUE(linesSeen.count(1)) << "no line was planted by the mouse";
    played = Observe();
    EXPECT_EQ(played.level, 1);
    ASSERT_TRUE(app.SaveScreenshot(shotPath));
    app.Finish();
  }

  const VexaTest::ImageFile shot = VexaTest::ReadImageFile(shotPath);
  ASSERT_FALSE(shot.rgba.empty());
  std::set<int> colours;
  for (std::size_t i = 0; i < shot.rgba.size() / 4; i += 97)
    colours.insert(shot.rgba[4 * i] << 16 | shot.rgba[4 * i + 1] << 8 | shot.rgba[4 * i + 2]);
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  EXPECT_GT(colours.size(), 8u); // sky, floor, object, ropes, panel, texts: not one flat colour

  // The same frames headless, from the file alone.
  StartLevelZero();
  Input::SetSource(nullptr);
  Runner runner;
  runner.SetBuildList({GameSceneEntry()});
  runner.LoadScene(0);
  auto replay = ReplayInputSource::Open(recordPath, Vexa::GameContentHash());
  ASSERT_NE(replay, nullptr);
  EXPECT_EQ(replay->Header().seed, static_cast<std::uint64_t>(kSeed));
  Input::SetSource(replay);
  while (auto delta = replay->NextDelta()) runner.Step(*delta);
  const Outcome replayed = Observe();
  EXPECT_EQ(replayed.level, played.level);
  EXPECT_EQ(replayed.objectAt, played.objectAt); // bit for bit
  Input::SetSource(nullptr);

  ScopedLogCapture capture;
  EXPECT_EQ(ReplayInputSource::Open(recordPath, Vexa::GameContentHash() ^ 1u), nullptr);
  EXPECT_EQ(capture->Lines().size(), 1u);
}
