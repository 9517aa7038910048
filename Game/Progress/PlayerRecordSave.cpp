// The player record through the services hub's secure store.
#include "Game/Progress/PlayerRecordSave.h"

#include "Framework/DataController.h"
#include "Framework/_BaseController.h"
#include "Services/ServicesController.h"

namespace Vexa {

void SavePlayerRecordNow() {
  if (_BaseController::Game()->isDebugReset) return;
  ServicesController* services = _BaseController::Services();
  if (!services) return;
  const auto& store = services->DataSecure();
  store->SetObject(DataController::PLAYER_DATA_KEY, _BaseController::PlayerData());
  store->Save();
}

} // namespace Vexa
