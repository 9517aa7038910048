// Gameplay group registration.
#include "Framework/GamePlayGroup.h"

#include "Framework/Pool.h"

namespace Vexa {

void GamePlayGroup::LocateGroup() { Pool::Set<GamePlayGroup>(this); }


} // namespace Vexa
