// The gameplay scene group: the main camera, the parent of the rope lines and
// the spawn point of the dropped object.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Framework/IGroup.h"

namespace Vexa {

class GamePlayGroup final : public Engine::ComponentOf<GamePlayGroup>, public IGroup {
public:
  Engine::Ref<Engine::Camera> mainCamera;
  Engine::Ref<Engine::Transform> lineParent;
  Engine::Ref<Engine::Transform> transSpawn;

  void LocateGroup() override;
  static constexpr auto SceneSettings() {
    return std::tuple(&GamePlayGroup::mainCamera, &GamePlayGroup::lineParent, &GamePlayGroup::transSpawn);
  }
};

} // namespace Vexa
