// The gameplay scene group: the main camera, the parent of the rope lines and
// the spawn point of the dropped object.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Framework/IGroup.h"

namespace Vexa {

// Read it with _BaseController::GamePlay(). The references are handles to
// scene objects (the scene owns them) and read as null once those are
// destroyed.
class GamePlayGroup final : public Engine::ComponentOf<GamePlayGroup>, public IGroup {
public:
  Engine::Ref<Engine::Camera> mainCamera;    // the camera the level is seen through (also for picking)
  Engine::Ref<Engine::Transform> lineParent; // the parent of the planted rope lines
  Engine::Ref<Engine::Transform> transSpawn; // the parent the level's object is spawned under

  void LocateGroup() override;
  // The members a scene file sets.
  static constexpr auto SceneSettings() {
    return std::tuple(&GamePlayGroup::mainCamera, &GamePlayGroup::lineParent, &GamePlayGroup::transSpawn);
  }
};

} // namespace Vexa
