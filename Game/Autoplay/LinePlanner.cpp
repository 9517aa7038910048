// Layout geometry: parallel rows, crossed rows and stars around the footprint.
#include "Game/Autoplay/LinePlanner.h"

#include "Game/Scene/GameScene.h"

#include <algorithm>
#include <cmath>

namespace Vexa {

namespace {
// Computes the end points of lines on the floor, keeping no state between calls. Plan gets a raw
// layout from Planned, which builds it with Rows and Through, and then pulls line ends off the
// obstacles. Posts also follows the footprint, while Fixed and Offside return the same points on
// every call.
constexpr float kPi = 3.14159265f;

// A line through (cx + ox, cz + oz) along the unit direction (dx, dz), reaching
// `half` from that point both ways.
PlannedLine Through(float cx, float cz, float dx, float dz, float offset, float half) {
  // (-dz, dx) is the direction turned a quarter, so the offset moves the line sideways: a line
  // along x with offset 0.2 lies 0.2 further along z.
  const float px = cx - dz * offset, pz = cz + dx * offset;
  return {LinePlanner::OnFloor({px - dx * half, 0, pz - dz * half}),
          LinePlanner::OnFloor({px + dx * half, 0, pz + dz * half})};
}

// `count` parallel lines along angle `angle`, spread over `spread` across.
void Rows(const Footprint& f, int count, float angle, float spread, Layout& out) {
  const float dx = std::cos(angle), dz = std::sin(angle);
  // The box's half size seen along the line, so the line spans the footprint at any angle. At
  // angle 0 it is halfX; at 45 degrees it is 0.71 times halfX plus halfZ.
  const float along = std::fabs(dx) * f.halfX + std::fabs(dz) * f.halfZ;
  const float across = std::fabs(dz) * f.halfX + std::fabs(dx) * f.halfZ;
  for (int i = 0; i < count; ++i) {
    // Spreads the rows evenly from -1 to 1: three rows get -1, 0 and 1. A single row takes 0,
    // which also avoids dividing by zero.
    const float t = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1) * 2.0f - 1.0f;
    out.push_back(Through(f.centerX, f.centerZ, dx, dz, t * spread * across, along + LinePlanner::kOverhang));
  }
}
} // namespace

// Each axis is clamped on its own, so a slanted line cut at an edge changes its angle as well as
// its length.
Engine::Vec3 LinePlanner::OnFloor(Engine::Vec3 p, float margin) {
  return {std::clamp(p.x, -SceneLayout::kFloorHalfX + margin, SceneLayout::kFloorHalfX - margin), 0,
          std::clamp(p.z, SceneLayout::kFloorMinZ + margin, SceneLayout::kFloorMaxZ - margin)};
}

namespace {
// Variant `variant` of `count` lines around the footprint, before obstacles.
Layout Planned(const Footprint& f, int count, int variant);

bool Blocked(Engine::Vec3 p, const std::vector<FloorObstacle>& obstacles) {
  for (const FloorObstacle& o : obstacles)
    if (std::fabs(p.x - o.x) <= o.width / 2 + LinePlanner::kObstacleClearance &&
        std::fabs(p.z - o.z) <= o.depth / 2 + LinePlanner::kObstacleClearance)
      return true;
  return false;
}

// Moves `end` towards `other` in 5 cm steps until it is off every obstacle.
Engine::Vec3 OffObstacles(Engine::Vec3 end, Engine::Vec3 other, const std::vector<FloorObstacle>& obstacles) {
  const Engine::Vec3 d = other - end;
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  // t = 0 tests the end itself, so a free end stays put. Ends that coincide skip the loop and its
  // division, and a line blocked at every step keeps its end.
  for (float t = 0; t < length; t += 0.05f) {
    const Engine::Vec3 p{end.x + d.x * t / length, 0, end.z + d.z * t / length};
    if (!Blocked(p, obstacles)) return p;
  }
  return end;
}
} // namespace

Layout LinePlanner::Fixed(FixedLayout kind) {
  const float h = kFixedHalfLength, s = kFixedSpacing / 2;
  const PlannedLine alongX[] = {{{-h, 0, -s}, {h, 0, -s}}, {{-h, 0, s}, {h, 0, s}}};
  const PlannedLine alongZ[] = {{{-s, 0, -h}, {-s, 0, h}}, {{s, 0, -h}, {s, 0, h}}};
  switch (kind) {
  case FixedLayout::Hash: return {alongX[0], alongX[1], alongZ[0], alongZ[1]};
  case FixedLayout::Parallel: return {alongX[0], alongX[1]};
  case FixedLayout::Cross: return {{{-h, 0, 0}, {h, 0, 0}}, {{0, 0, -h}, {0, 0, h}}};
  }
  return {};
}

Layout LinePlanner::Plan(const Footprint& footprint, int count, int variant,
                         const std::vector<FloorObstacle>& obstacles) {
  Layout out = Planned(footprint, count, variant);
  if (obstacles.empty()) return out;
  for (PlannedLine& line : out) {
    const Engine::Vec3 from = OffObstacles(line.from, line.to, obstacles);
    // Walks towards the start that was already moved, so the two ends can't pass each other.
    line.to = OffObstacles(line.to, from, obstacles);
    line.from = from;
  }
  return out;
}

namespace {
Layout Planned(const Footprint& f, int count, int variant) {
  Layout out;
  count = std::clamp(count, 1, 5);
  const float radius = std::max(f.halfX, f.halfZ);
  switch (variant) {
  case 0: Rows(f, count, 0, 0.6f, out); break;
  case 1: Rows(f, count, kPi / 2, 0.6f, out); break;
  case 2:
    if (count == 1) {
      Rows(f, 1, kPi / 4, 0, out);
    } else {
      // The odd line goes to the rows along x: five lines make three along x and two along z.
      Rows(f, (count + 1) / 2, 0, 0.6f, out);
      Rows(f, count / 2, kPi / 2, 0.6f, out);
    }
    break;
  case 3:
    if (count == 1) {
      Rows(f, 1, 3 * kPi / 4, 0, out);
    } else {
      for (int i = 0; i < count; ++i) {
        // Half a turn is enough because each line reaches both ways from the centre: three lines
        // lie at 0, 60 and 120 degrees.
        const float a = kPi * static_cast<float>(i) / static_cast<float>(count);
        out.push_back(Through(f.centerX, f.centerZ, std::cos(a), std::sin(a), 0, radius + LinePlanner::kOverhang));
      }
    }
    break;
  // The first two variants again with half the spread, for rows closer to the centre.
  case 4: Rows(f, count, 0, 0.3f, out); break;
  default: Rows(f, count, kPi / 2, 0.3f, out); break;
  }
  return out;
}
} // namespace

// Ignores the footprint: two lines near each z edge and one along the +x side.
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
      // Each post stands halfway between the centre and a corner of the footprint. Both ends are
      // the same point, so its drag ends where it began.
      const Engine::Vec3 p = OnFloor({f.centerX + sx * f.halfX, 0, f.centerZ + sz * f.halfZ});
      out.push_back({p, p});
    }
  return out;
}

} // namespace Vexa
