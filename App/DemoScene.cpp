// Demo scene: a spinner that logs its lifecycle and a routine ticking once a
// second, under an event controller with the persistent services and the
// consent screen.
#include "App/DemoScene.h"

#include "App/PersistentServices.h"
#include "Framework/EventController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Time.h"

#include <string>

namespace App {
namespace {
class LifecycleLogger : public Engine::ComponentOf<LifecycleLogger> {
public:
  void Awake() override { Engine::Log::Info("demo: awake", this); }
  void Start() override {
    Engine::Log::Info("demo: start", this);
    StartCoroutine(Tick());
  }
  // The angle comes from the total game time, not from the previous angle, so the speed is 90
  // degrees a second at any frame rate: at 2 s it is 180.
  void Update() override { transform().SetLocalEulerAngles({0, Engine::Time::time() * 90.0f, 0}); }
  void OnApplicationQuit() override { Engine::Log::Info("demo: quit after " + std::to_string(m_ticks) + " ticks", this); }

private:
  // The loop has no exit of its own; each co_await hands control back to the engine. The wait
  // comes before the count, so a run of 3.5 s reports 3 ticks at quit.
  Engine::Routine Tick() {
    for (;;) {
      co_await Engine::WaitForSeconds(1.0);
      ++m_ticks;
      Engine::Log::Info("demo: tick " + std::to_string(m_ticks) + " at game time " +
                            std::to_string(Engine::Time::time()),
                        this);
    }
  }
  int m_ticks = 0;
};
} // namespace

Engine::SceneEntry DemoScene(std::shared_ptr<Vexa::ServicesConfig> servicesConfig) {
  // The lambda holds its own shared_ptr because it runs after this function has returned; each run
  // of it makes a new GameConfig.
  return {"Demo", [servicesConfig](Engine::Scene&) {
            AddPersistentServices(std::make_shared<Vexa::GameConfig>(), servicesConfig);
            AddConsentScreen();
            Engine::GameObject::Create("EventController")->AddComponent<Vexa::EventController>();
            Engine::GameObject::Create("Spinner")->AddComponent<LifecycleLogger>();
          }};
}
} // namespace App
