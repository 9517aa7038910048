// A controller for trying the framework out: it moves the UI group's hello
// label up and down without end, so one sees the framework running, and
// reloads the first scene of the build when the space key goes down. It has
// no state of its own.
#pragma once
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"

namespace Vexa {

class TestController final : public Engine::ComponentOf<TestController, _BaseController>,
                             public IController,
                             public IEventListener,
                             public IEventAwake,
                             public IEventStart,
                             public IEventUpdate {
public:
  static constexpr float kTweenDistance = 200.0f;
  static constexpr float kTweenSeconds = 2.0f;

  void LocateController() override;
  bool IsActive() override;
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
  void BehaviourAwake() override {}
  // Logs "textHello" and starts the label's endless tween (a scene without
  // the label gets one error line instead).
  void BehaviourStart() override;
  // On the frame the space key goes down: discards every tween and loads scene 0.
  void BehaviourUpdate(float deltaTime) override;
};

} // namespace Vexa
