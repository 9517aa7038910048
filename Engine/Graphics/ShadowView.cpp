// Bounds of the shadow casters in light space and the box around them.
#include "Engine/Graphics/ShadowView.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
struct LightBasis {
  Vec3 right, up, forward;
};

// Looking along the light (away from it); rows of the light's rotation.
LightBasis BasisFor(Vec3 towardLight) {
  const Vec3 forward = Normalized(-towardLight);
  const Vec3 helper = std::fabs(forward.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  const Vec3 right = Normalized(Cross(helper, forward));
  return {right, Cross(forward, right), forward};
}

struct Box {
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  bool empty = true;
  void Add(const LightBasis& b, Vec3 p) {
    const Vec3 q{Dot(p, b.right), Dot(p, b.up), Dot(p, b.forward)};
    lo = {std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
    hi = {std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
    empty = false;
  }
};
} // namespace

bool FitShadowView(const RenderList& list, Mat4& out) {
  const LightBasis b = BasisFor(list.lighting.towardLight);
  Box box;
  for (const MeshDraw& m : list.meshes) {
    if (m.color.a < 0.999f) continue;
    // The unit primitives fit in [-5, 5] x [-1, 1] x [-5, 5] (the plane is the widest).
    const float ex = m.mesh == PrimitiveType::Plane ? 5.0f : 0.5f, ey = 1.0f, ez = ex;
    for (int i = 0; i < 8; ++i)
      box.Add(b, m.model.MultiplyPoint3x4({(i & 1) ? ex : -ex, (i & 2) ? ey : -ey, (i & 4) ? ez : -ez}));
  }
  for (const TubeDraw& t : list.tubes)
    for (std::uint32_t i = 0; i < t.pointCount; ++i) {
      const Vec3 p = list.tubePoints[t.firstPoint + i];
      box.Add(b, p + Vec3{t.radius, t.radius, t.radius});
      box.Add(b, p - Vec3{t.radius, t.radius, t.radius});
    }
  if (box.empty) return false;

  const float margin = 0.05f;
  const Vec3 centre = (box.lo + box.hi) * 0.5f;
  const float halfW = std::max((box.hi.x - box.lo.x) * 0.5f + margin, 0.01f);
  const float halfH = std::max((box.hi.y - box.lo.y) * 0.5f + margin, 0.01f);
  // View: light-space x, y about the box centre, z from just before the box.
  Mat4 view;
  const Vec3 axes[3] = {b.right, b.up, b.forward};
  const float offset[3] = {centre.x, centre.y, box.lo.z - 1.0f};
  for (int row = 0; row < 3; ++row) {
    view(row, 0) = axes[row].x;
    view(row, 1) = axes[row].y;
    view(row, 2) = axes[row].z;
    view(row, 3) = -offset[row];
  }
  out = Mat4::Orthographic(halfW, halfH, 0.5f, box.hi.z - box.lo.z + 1.5f) * view;
  return true;
}

} // namespace Engine
