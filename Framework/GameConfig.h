// The configuration asset: the template sub-configuration and the level
// objects (entry n % 45 for level n). Read-only at run time.
#pragma once
#include "Engine/Core/GameObject.h"
#include "Framework/_EmptyConfig.h"

#include <memory>
#include <vector>

namespace Vexa {

struct GameConfig {
  std::shared_ptr<_EmptyConfig> emptyConfig; // may be absent
  std::vector<Engine::Ref<Engine::GameObject>> objectDrops;
};

} // namespace Vexa
