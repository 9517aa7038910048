// The shape every controller follows: registers itself at discovery, is
// active with its own scene object, answers "NONE" with "event none".
#pragma once
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"

namespace Vexa {

class _EmptyController final : public Engine::ComponentOf<_EmptyController, _BaseController>,
                               public IController,
                               public IEventListener,
                               public IEventAwake,
                               public IEventStart {
public:
  void LocateController() override;
  bool IsActive() override;
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
  void BehaviourAwake() override {}
  void BehaviourStart() override {}
};

} // namespace Vexa
