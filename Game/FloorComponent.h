// The floor's reporter: every contact that starts on the floor is raised as
// "GamePlay.COLLISION"; the game controller decides whether it matters.
#pragma once
#include "Engine/Core/Component.h"

namespace Vexa {

class FloorComponent final : public Engine::ComponentOf<FloorComponent> {
public:
  void OnCollisionEnter(const Engine::Collision& collision) override;
};

} // namespace Vexa
