// Where the autoplay plants its lines: layouts of 1 to 5 straight lines on
// the floor around the dropped object's footprint, in a fixed order per line
// count, with their ends kept off the level's obstacles; the fixed layouts
// planted at the same floor points on every level; and the far-away layout
// that must always lose.
#pragma once
#include "Engine/Math/Vector.h"
#include "Framework/GameConfig.h"

#include <vector>

namespace Vexa {

// The dropped object's extent seen from above: centre and half sizes on the floor.
struct Footprint {
  float centerX = 0, centerZ = 0;
  float halfX = 0.5f, halfZ = 0.5f;
};

// One line: pressed at `from`, dragged to `to` (floor points, y = 0).
struct PlannedLine {
  Engine::Vec3 from;
  Engine::Vec3 to;
};
using Layout = std::vector<PlannedLine>;

// Layouts a player might plant without looking at the level, centred on the
// default hang point: a # of four lines, two parallel lines, a cross.
enum class FixedLayout { Hash, Parallel, Cross };

class LinePlanner {
public:
  // Layouts tried for each line count, in this order:
  //   0 parallel along x, spread over 60 % of the footprint's depth
  //   1 parallel along z, spread over 60 % of its width
  //   2 crossed: half along x, half along z (one line: the diagonal)
  //   3 a star through the centre (one line: the other diagonal)
  //   4 parallel along x, spread over 30 %
  //   5 parallel along z, spread over 30 %
  static constexpr int kVariants = 6;
  // Every line runs this far past the footprint on both ends.
  static constexpr float kOverhang = 0.9f;
  // How far a line's end keeps from an obstacle's edge.
  static constexpr float kObstacleClearance = 0.15f;
  // The fixed layouts' lines reach this far from the centre, this far apart.
  static constexpr float kFixedHalfLength = 1.8f;
  static constexpr float kFixedSpacing = 0.8f;

  // Variant `variant` (0..kVariants-1) of `count` lines (1..5), centred on
  // the footprint; an end on an obstacle moves along its line until it is off.
  static Layout Plan(const Footprint& footprint, int count, int variant,
                     const std::vector<FloorObstacle>& obstacles = {});
  static Layout Fixed(FixedLayout kind);
  // Five lines along the floor's edges, far from the object.
  static Layout Offside();
  // Four presses without a drag, at the corners of the footprint's middle
  // half: posts under the object with no rope between them.
  static Layout Posts(const Footprint& footprint);
  // Keeps a point on the floor, `margin` inside its edges.
  static Engine::Vec3 OnFloor(Engine::Vec3 p, float margin = 0.3f);
};

} // namespace Vexa
