// The configuration asset: the template sub-configuration, the level objects
// (entry n % 45 for level n) and the pillar and rope materials. Read-only at
// run time; the template and material lists come from the engine's config
// asset loader, the rest through the declared fields.
#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Material.h"
#include "Framework/_EmptyConfig.h"

#include <memory>
#include <vector>

namespace Vexa {

struct GameConfig {
  std::shared_ptr<_EmptyConfig> emptyConfig; // may be absent
  std::vector<Engine::Ref<Engine::GameObject>> objectDrops;
  std::vector<std::shared_ptr<Engine::Material>> pillarMats; // at least 17
  std::vector<std::shared_ptr<Engine::Material>> ropeMats;   // at least 12

  static void DescribeFields(Engine::FieldList<GameConfig>& f) {
    f.Add("emptyConfig", &GameConfig::emptyConfig);
  }
};

} // namespace Vexa
