// The game's entries on the cheat panel, registered when the controllers
// start (again after every scene load, replacing the earlier ones): erase
// the player data, the no-ads switch, restart, set level, the pillar and
// rope materials. Needs the developer modules root in the scene.
#pragma once
#include "Framework/EventInterfaces.h"
#include "Framework/_BaseController.h"
#include "Modules/CheatCode.h"

namespace Vexa {

class CheatCodeController final : public Engine::ComponentOf<CheatCodeController, _BaseController>,
                                  public IController,
                                  public IEventListener,
                                  public IEventAwake,
                                  public IEventStart {
public:
  static constexpr int kPillarMats = 17;
  static constexpr int kRopeMats = 12;

  void LocateController() override;
  bool IsActive() override;
  void OnEventRaise(std::string_view gameEvent, const EventParam& param) override;
  void BehaviourAwake() override {}
  void BehaviourStart() override;

private:
  void AddMaterialDropdown(_VexaModules::CheatCode& panel, std::string_view label, int count, int Vexa::Game::*field,
                           void (Vexa::GameController::*apply)());
};

} // namespace Vexa
