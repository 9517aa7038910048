// Marks the persistent container of controllers that survive scene loads:
// the children (two levels deep) of `staticControllersParent`.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"

namespace Vexa {

// The event controller keeps the first one found for the whole run (its
// object is kept across scene loads) and destroys any later one, so the
// controllers under it wake once and stay registered. Its controllers come
// first in discovery and in every lifecycle call.
class StaticObjectsContainer final : public Engine::ComponentOf<StaticObjectsContainer> {
public:
  // The object whose children and grandchildren are the persistent
  // controllers; empty means none.
  Engine::Ref<Engine::Transform> staticControllersParent;

  // The member a scene file sets.
  static constexpr auto SceneSettings() { return std::tuple(&StaticObjectsContainer::staticControllersParent); }
};

} // namespace Vexa
