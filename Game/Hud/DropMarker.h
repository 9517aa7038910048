// The landing mark: a flat disc on the floor straight below the level's
// object, following it from the level's start until the verdict, so a player
// sees where the object will fall.
#pragma once
#include "Engine/Core/Component.h"

namespace Vexa {

class DropMarker final : public Engine::ComponentOf<DropMarker> {
public:
  // Height of the disc's centre above the floor's top.
  static constexpr float kHeight = 0.012f;

  void LateUpdate() override;
};

} // namespace Vexa
