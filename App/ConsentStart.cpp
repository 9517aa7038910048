// Pressing accept with scripted input and the pending-consent exit.
#include "App/ConsentStart.h"

#include "App/AutoplayWorkers.h"
#include "App/PersistentServices.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Random/Random.h"
#include "Game/Scene/GameAssets.h"
#include "Game/Scene/GameScene.h"
#include "Services/Consent/ConsentMock.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Ui/RectTransform.h"

#include <cstdio>

namespace App {

namespace {
// A canvas that is missing counts as not waiting, so the callers go on as if the question were
// settled.
bool Waiting(const Vexa::ConsentController& consent) {
  const Engine::GameObject* canvas = consent.canvasConsent.Get();
  return canvas && canvas->activeSelf();
}
} // namespace

std::optional<int> ResolveConsent(Engine::Runner& runner, Vexa::ConsentController* consent, bool acceptConsent) {
  if (!consent || !Waiting(*consent)) return std::nullopt; // decided in the wake-up

  Engine::Button* accept = consent->btnAccept.Get();
  // A missing accept button ends the run with the same exit code as a missing flag, since neither
  // leaves a way to answer.
  if (!acceptConsent || !accept) {
    std::fprintf(stderr, "vexa-game: waiting for consent; run with --accept-consent to accept it headless\n");
    return kExitConsentPending;
  }
  // Kept so that the game gets its own input back whether or not the press worked: the restore
  // comes before the result is looked at.
  auto previous = Engine::Input::Source();
  auto input = std::make_shared<Engine::ScriptedInputSource>();
  input->Press(accept->gameObject().GetComponent<Engine::RectTransform>()->ScreenRect().center()).Release();
  Engine::Input::SetSource(input);
  // The press needs frames to take effect, so the runner is stepped until the canvas is inactive;
  // ten frames without that count as failure.
  for (int frame = 0; frame < 10 && Waiting(*consent); ++frame) runner.Step();
  Engine::Input::SetSource(previous);
  if (Waiting(*consent)) {
    std::fprintf(stderr, "vexa-game: the accept button did not take the press\n");
    return kExitConsentPending;
  }
  return std::nullopt;
}

std::optional<int> ResolveConsent(Engine::Runner& runner, bool acceptConsent) {
  return ResolveConsent(runner, runner.world().FindObjectOfType<Vexa::ConsentController>(true), acceptConsent);
}

std::optional<int> AnswerConsentFirst(std::int64_t seed, std::shared_ptr<Vexa::ServicesConfig> services,
                                      bool acceptConsent) {
  if (Engine::PlayerPrefs::HasKey(Vexa::ConsentMock::IS_ACCEPT_CONSENT)) return std::nullopt;
  // In a process of its own: the scene's persistent controllers are built once per process.
  const int code = RunInChildProcess([&] {
    Engine::Random::InitState(seed);
    Engine::Runner runner;
    runner.SetBuildList({Vexa::GameScene(Vexa::GameConfigPath(), PersistentServices(std::move(services)))});
    runner.LoadScene(0);
    const auto exitCode = ResolveConsent(runner, acceptConsent);
    runner.Quit();
    return exitCode.value_or(0);
  });
  // Pending consent arrives as 3, an exception in the child as 2, and a child that could not start
  // or was killed as 1; each ends the run.
  if (code != 0) return code;
  return std::nullopt;
}

} // namespace App
