// Preloads ads once the ads module reports that its network is ready
// ("Service.INIT_AD_DONE"): the bottom banner at once, then full-screen and
// reward ads every 3 seconds of real time for as long as the controller lives.
#pragma once
#include "Engine/Core/Routine.h"
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"

namespace Vexa {

class AdsController final : public Engine::ComponentOf<AdsController, _BaseController>,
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

private:
  Engine::Routine IE_LoadAd();
};

} // namespace Vexa
