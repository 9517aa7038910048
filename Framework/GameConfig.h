// The configuration asset: the template sub-configuration, the level objects
// (entry n % 45 for level n), each level's set-up (entry n % 45 of `levels`;
// a level without one hangs its object at the default point with five
// lines), the pillar and rope materials with their shop prices, and the
// lines each level's stars ask for. Read-only at
// run time; the template and material lists come from the engine's config
// asset loader, the rest through the declared fields.
#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Math/Vector.h"
#include "Engine/Render/Material.h"
#include "Framework/_EmptyConfig.h"

#include <memory>
#include <vector>

namespace Vexa {

// A block on the floor where no line can be planted: its centre and full
// sizes on the floor, and its height.
struct FloorObstacle {
  float x = 0;          // centre on the floor, metres along x
  float z = 0;          // centre on the floor, metres along z
  float width = 1;      // full size along x, metres
  float depth = 1;      // full size along z, metres
  float height = 0.3f;  // metres above the floor
};

// Where a level hangs its object, turned how, the lines it allows and the
// floor's obstacles.
struct LevelSetup {
  Engine::Vec3 hangPoint{0.0f, 5.5f, 0.0f}; // where the object hangs before the drop, world metres
  Engine::Vec3 rotation{0, 0, 0};           // its turn, Euler angles in degrees
  int lineBudget = 5;                       // the rope lines the player may plant (the game keeps it in 1..5)
  std::vector<FloorObstacle> obstacles;     // blocks where no line can be planted; may be empty
};

// The configuration asset as the game reads it (GameConfig.json), through
// _BaseController::Config(). The data controller publishes it at its
// wake-up; hot reload swaps in a new one, so read it again rather than
// keeping values from it. Shared, never written at run time.
struct GameConfig {
  std::shared_ptr<_EmptyConfig> emptyConfig; // may be absent
  // The template object of each level (entry n % size for level n), by
  // handle: the scene owns them; an empty one is an error line when its
  // level starts.
  std::vector<Engine::Ref<Engine::GameObject>> objectDrops;
  std::vector<std::shared_ptr<Engine::Material>> pillarMats; // at least 17
  std::vector<std::shared_ptr<Engine::Material>> ropeMats;   // at least 12
  std::vector<LevelSetup> levels;                           // may be shorter than objectDrops

  // The set-up of object entry `index`: its own, else the default one.
  const LevelSetup& LevelAt(std::size_t index) const {
    static const LevelSetup kDefault;
    return index < levels.size() ? levels[index] : kDefault;
  }
  // The lines that win each level object (entry n % 45 for level n) for
  // three stars (the solver's fewest under its aim error); one more gives
  // two, more still one.
  std::vector<int> starLines;
  // The gold each pillar material costs in the shop, by index (0 or
  // missing: free).
  std::vector<int> pillarMatPrices;
  std::vector<int> ropeMatPrices; // the same for the rope materials

  // The fields read through JSON; the lists come from the config asset loader.
  static void DescribeFields(Engine::FieldList<GameConfig>& f) {
    f.Add("emptyConfig", &GameConfig::emptyConfig);
  }
};

} // namespace Vexa
