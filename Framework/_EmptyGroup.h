// Template scene group: one object and one transform, registered in Pool.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Framework/IGroup.h"

namespace Vexa {

// Copy it for a game's own group: scene references as handles (the scene
// owns the objects), LocateGroup registering the group under its own type,
// and SceneSettings listing what a scene file sets.
class _EmptyGroup final : public Engine::ComponentOf<_EmptyGroup>, public IGroup {
public:
  Engine::Ref<Engine::GameObject> emptyObject; // a scene object the group points at
  Engine::Ref<Engine::Transform> emptyTransform; // a scene transform the group points at

  void LocateGroup() override;
  // The members a scene file sets.
  static constexpr auto SceneSettings() { return std::tuple(&_EmptyGroup::emptyObject, &_EmptyGroup::emptyTransform); }
};

} // namespace Vexa
