// Marks the persistent container of controllers that survive scene loads:
// the children (two levels deep) of `staticControllersParent`.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"

namespace Vexa {

class StaticObjectsContainer final : public Engine::ComponentOf<StaticObjectsContainer> {
public:
  Engine::Ref<Engine::Transform> staticControllersParent;

  static constexpr auto SceneSettings() { return std::tuple(&StaticObjectsContainer::staticControllersParent); }
};

} // namespace Vexa
