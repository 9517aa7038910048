// Template group registration.
#include "Framework/_EmptyGroup.h"

#include "Framework/Pool.h"

namespace Vexa {

void _EmptyGroup::LocateGroup() { Pool::Set<_EmptyGroup>(this); }

void _EmptyGroup::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(emptyObject);
  map.Remap(emptyTransform);
}

} // namespace Vexa
