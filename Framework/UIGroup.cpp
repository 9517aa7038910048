// UI group registration.
#include "Framework/UIGroup.h"

#include "Framework/Pool.h"

namespace Vexa {

void UIGroup::LocateGroup() { Pool::Set<UIGroup>(this); }

void UIGroup::RemapReferences(const Engine::CloneMap& map) {
  map.Remap(canvas);
  map.Remap(eventSystem);
  map.Remap(textHello);
}

} // namespace Vexa
