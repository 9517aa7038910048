// Gameplay group registration.
#include "Framework/GamePlayGroup.h"

#include "Framework/Pool.h"

namespace Vexa {

void GamePlayGroup::LocateGroup() { Pool::Set<GamePlayGroup>(this); }

void GamePlayGroup::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(mainCamera);
  map.Remap(lineParent);
  map.Remap(transSpawn);
}

} // namespace Vexa
