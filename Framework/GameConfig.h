// The configuration asset: the template sub-configuration, the level objects
// (entry n % 45 for level n), the pillar and rope materials with their shop
// prices, and the lines each level's stars ask for. Read-only at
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
  // The lines that win each level object (entry n % 45 for level n) for
  // three stars; one more gives two, more still one.
  std::vector<int> starLines;
  // The gold each material costs in the shop, by index (0 or missing: free).
  std::vector<int> pillarMatPrices;
  std::vector<int> ropeMatPrices;

  static void DescribeFields(Engine::FieldList<GameConfig>& f) {
    f.Add("emptyConfig", &GameConfig::emptyConfig);
  }
};

} // namespace Vexa
