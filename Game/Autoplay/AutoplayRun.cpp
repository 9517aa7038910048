// The autoplay's runner set-up and frame loop.
#include "Game/Autoplay/AutoplayRun.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Input/Input.h"
#include "Engine/Random/Random.h"
#include "Framework/_BaseController.h"
#include "Game/Scene/GameScene.h"

namespace Vexa {

// Prepares the seed, the feedback switch, the input source and the player's level before the scene
// loads, then adds the driver and steps the runner at 1/60 s a frame. The loop ends when the
// driver is done, the frame limit is reached, the runner has quit or the input has ended. Results
// are copied out before the quit, while the driver can still be read.
AutoplayRunResult RunAutoplay(const AutoplayOptions& options, const std::string& configPath,
                              std::int64_t frameLimit, std::int64_t seed,
                              std::function<void(const LevelResult&)> onLevel, PersistentControllers addPersistent,
                              std::function<bool(Engine::Runner&)> afterLoad, std::function<bool()> inputEnded,
                              std::function<void()> beforeQuit) {
  Engine::Random::InitState(seed);
  // Nothing moves but what the game needs: the results stay bit for bit.
  struct QuietFeedback {
    // Initialised before the constructor body runs, so it holds the old setting; the destructor
    // puts that back on every return path.
    bool before = _BaseController::Game()->playFeedback;
    QuietFeedback() { _BaseController::Game()->playFeedback = false; }
    ~QuietFeedback() { _BaseController::Game()->playFeedback = before; }
  } quiet;
  Engine::Runner runner;
  auto input = std::make_shared<Engine::ScriptedInputSource>();
  Engine::Input::SetSource(input);
  _BaseController::PlayerData()->level = options.firstLevel;
  runner.SetBuildList({GameScene(configPath, std::move(addPersistent))});
  runner.LoadScene(0);
  // A refusal returns an empty result with finished false.
  if (afterLoad && !afterLoad(runner)) {
    runner.Quit();
    Engine::Input::SetSource(nullptr);
    return {};
  }
  auto* driver = Engine::GameObject::Create("Autoplay")->AddComponent<AutoplayDriver>(options, input);
  driver->onLevel = std::move(onLevel);
  AutoplayRunResult out;
  while (!driver->Finished() && out.frames < frameLimit && !runner.HasQuit() && !(inputEnded && inputEnded())) {
    runner.Step(1.0 / 60.0);
    ++out.frames;
  }
  // Asked of the driver, so a verdict on the very last allowed frame still counts as finished.
  out.finished = driver->Finished();
  out.levels = driver->Results();
  if (beforeQuit) beforeQuit();
  runner.Quit();
  Engine::Input::SetSource(nullptr);
  return out;
}

} // namespace Vexa
