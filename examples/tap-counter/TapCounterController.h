// The tap counter's one controller: counts presses on its button into the
// game's own record (saved by the data controller when the game pauses or quits),
// raises TapCounter.TAP for each, and shows the count.
#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Text.h"
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"

namespace TapCounter {

class TapCounterController final : public Engine::ComponentOf<TapCounterController, Vexa::_BaseController>,
                                   public Vexa::IController,
                                   public Vexa::IEventListener,
                                   public Vexa::IEventStart {
public:
  // Scene references, wired when the scene is built.
  Engine::Ref<Engine::Button> m_ButtonTap;
  Engine::Ref<Engine::Text> m_TextCount;

  void LocateController() override;
  bool IsActive() override;
  void BehaviourStart() override;
  void OnEventRaise(std::string_view gameEvent, const Vexa::EventParam& param) override;

private:
  void OnTap();
  void AddCheatCodes();
  void ShowCount(int count);
};

} // namespace TapCounter
