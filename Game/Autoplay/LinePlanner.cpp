// Layout geometry: parallel rows, crossed rows and stars around the footprint.
#include "Game/Autoplay/LinePlanner.h"

#include "Game/Scene/GameScene.h"

#include <algorithm>
#include <cmath>

namespace Vexa {

namespace {
// Builds line layouts from a footprint by turning directions and offsets into pairs of floor
// points. Plan picks a pattern by variant and composes it from Rows and Through, while Offside and
// Posts set their points directly. Through and Posts pass their points through OnFloor, so a line
// near an edge comes out shorter.
constexpr float kPi = 3.14159265f;

// A line through (cx + ox, cz + oz) along the unit direction (dx, dz), reaching
// `half` from that point both ways.
PlannedLine Through(float cx, float cz, float dx, float dz, float offset, float half) {
  // (-dz, dx) is the direction turned by a quarter, so the offset moves the line sideways: along
  // x, an offset of 0.3 shifts it by 0.3 in z.
  const float px = cx - dz * offset, pz = cz + dx * offset;
  return {LinePlanner::OnFloor({px - dx * half, 0, pz - dz * half}),
          LinePlanner::OnFloor({px + dx * half, 0, pz + dz * half})};
}

// `count` parallel lines along angle `angle`, spread over `spread` across.
void Rows(const Footprint& f, int count, float angle, float spread, Layout& out) {
  const float dx = std::cos(angle), dz = std::sin(angle);
  // The footprint's half sizes as seen along the line and across it. At angle 0 these are halfX
  // and halfZ; at a quarter turn they swap.
  const float along = std::fabs(dx) * f.halfX + std::fabs(dz) * f.halfZ;
  const float across = std::fabs(dz) * f.halfX + std::fabs(dx) * f.halfZ;
  for (int i = 0; i < count; ++i) {
    // Runs from -1 to 1: three lines get -1, 0 and 1. A single line takes the middle, which also
    // avoids dividing by zero.
    const float t = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1) * 2.0f - 1.0f;
    out.push_back(Through(f.centerX, f.centerZ, dx, dz, t * spread * across, along + LinePlanner::kOverhang));
  }
}
} // namespace

Engine::Vec3 LinePlanner::OnFloor(Engine::Vec3 p, float margin) {
  // The margin must stay below half of the floor's size in both directions, or the clamp bounds
  // cross.
  return {std::clamp(p.x, -SceneLayout::kFloorHalfX + margin, SceneLayout::kFloorHalfX - margin), 0,
          std::clamp(p.z, SceneLayout::kFloorMinZ + margin, SceneLayout::kFloorMaxZ - margin)};
}

Layout LinePlanner::Plan(const Footprint& footprint, int count, int variant) {
  Footprint f = footprint;
  f.centerX += kAimOffset;
  f.centerZ += kAimOffset;
  Layout out;
  count = std::clamp(count, 1, 5);
  // The longer half size gives every line of the star the same reach before clamping.
  const float radius = std::max(f.halfX, f.halfZ);
  switch (variant) {
  case 0: Rows(f, count, 0, 0.6f, out); break;
  case 1: Rows(f, count, kPi / 2, 0.6f, out); break;
  case 2:
    if (count == 1) {
      Rows(f, 1, kPi / 4, 0, out);
    } else {
      // An odd line goes to the rows along x: 5 splits into 3 and 2.
      Rows(f, (count + 1) / 2, 0, 0.6f, out);
      Rows(f, count / 2, kPi / 2, 0.6f, out);
    }
    break;
  case 3:
    if (count == 1) {
      Rows(f, 1, 3 * kPi / 4, 0, out);
    } else {
      for (int i = 0; i < count; ++i) {
        // Half a turn is enough because each line reaches both ways: three lines stand at 0, 60
        // and 120 degrees.
        const float a = kPi * static_cast<float>(i) / static_cast<float>(count);
        out.push_back(Through(f.centerX, f.centerZ, std::cos(a), std::sin(a), 0, radius + kOverhang));
      }
    }
    break;
  case 4: Rows(f, count, 0, 0.3f, out); break;
  // Takes variant 5 and any number outside the range.
  default: Rows(f, count, kPi / 2, 0.3f, out); break;
  }
  return out;
}

Layout LinePlanner::Offside() {
  const float x = SceneLayout::kFloorHalfX - 1.0f;
  const float near = SceneLayout::kFloorMinZ + 0.5f, far = SceneLayout::kFloorMaxZ - 0.5f;
  return {{{-x, 0, near}, {x, 0, near}},
          {{-x, 0, near + 0.6f}, {x, 0, near + 0.6f}},
          {{-x, 0, far}, {x, 0, far}},
          {{-x, 0, far - 0.6f}, {x, 0, far - 0.6f}},
          {{x, 0, -1.5f}, {x, 0, 2.5f}}};
}

Layout LinePlanner::Posts(const Footprint& f) {
  Layout out;
  for (float sx : {-0.5f, 0.5f})
    for (float sz : {-0.5f, 0.5f}) {
      // Half of the half size: with halfX 1 the posts stand 0.5 to either side of the centre.
      const Engine::Vec3 p = OnFloor({f.centerX + sx * f.halfX, 0, f.centerZ + sz * f.halfZ});
      out.push_back({p, p});
    }
  return out;
}

} // namespace Vexa
