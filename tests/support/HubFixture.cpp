// The hub test fixture.
#include "support/HubFixture.h"

#include "Engine/Http/Http.h"
#include "Engine/Platform/Application.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Threading/MainThreadDispatcher.h"
#include "Framework/Game.h"
#include "Framework/Pool.h"
#include "Services/ServicesController.h"

namespace VexaTest {

HubFixture::HubFixture() {
  InstallSettings();
  Engine::PlayerPrefs::Use(nullptr);
  Vexa::Pool::Set(std::make_shared<Vexa::Game>());
}

HubFixture::~HubFixture() {
  if (runner) runner->Step(); // the event controller's start ends its scene load's instance check
  runner.reset();
  Engine::MainThreadDispatcher::Instance().Drain(); // nothing queued here reaches the next test
  Engine::Http::Shutdown();
  Engine::PlayerPrefs::Use(nullptr);
  Engine::Application::Reset();
}

void HubFixture::Run(bool editor, const std::function<void(Vexa::ServicesConfig&)>& editConfig) {
  if (runner) runner->Step(); // ends the previous scene load's instance check
  runner.reset();
  Engine::Application::SetEditor(editor);
  ServicesSceneOptions options;
  options.setUpHub = [editConfig](Vexa::ServicesController& hub) {
    if (editConfig) editConfig(*hub.config);
  };
  runner = std::make_unique<Engine::Runner>();
  runner->SetBuildList({{"services", ServicesScene(journal, parts, options)}});
  runner->LoadScene(0);
}

} // namespace VexaTest
