// Template scene group: one object and one transform, registered in Pool.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Framework/IGroup.h"

namespace Vexa {

class _EmptyGroup final : public Engine::ComponentOf<_EmptyGroup>, public IGroup {
public:
  Engine::Ref<Engine::GameObject> emptyObject;
  Engine::Ref<Engine::Transform> emptyTransform;

  void LocateGroup() override;
  static constexpr auto SceneSettings() { return std::tuple(&_EmptyGroup::emptyObject, &_EmptyGroup::emptyTransform); }
};

} // namespace Vexa
