// Primitive and tube mesh generation.
#include "Engine/Graphics/MeshData.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// Index the next pushed vertex will get. The builders take it before they push, so they can append
// to a mesh that already holds vertices.
std::uint32_t Base(const MeshData& m) { return static_cast<std::uint32_t>(m.vertices.size()); }

// Two triangles over the quad a-b-c-d (corners in order round the face).
void Quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  // The split runs along the diagonal a-c, and both triangles keep the order of the corners, so
  // that order alone decides which way the quad faces.
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// Appends one face of the unit box with four vertices of its own, so the normals stay flat and the
// edges hard. For n = (1,0,0), u = (0,1,0), v = (0,0,1) the centre is (0.5,0,0) and the first
// corner (0.5,-0.5,-0.5).
void BoxFace(MeshData& m, Vec3 n, Vec3 u, Vec3 v) {
  // u x v == n keeps the winding outward.
  const std::uint32_t b = Base(m);
  const Vec3 c = n * 0.5f;
  m.vertices.push_back({c - u * 0.5f - v * 0.5f, n});
  m.vertices.push_back({c + u * 0.5f - v * 0.5f, n});
  m.vertices.push_back({c + u * 0.5f + v * 0.5f, n});
  m.vertices.push_back({c - u * 0.5f + v * 0.5f, n});
  Quad(m, b, b + 1, b + 2, b + 3);
}

// Six faces give 24 vertices and 36 indices. The u and v of a face can't be swapped freely: for n
// = (-1,0,0) they are Z and Y because Z x Y = -X, and the other order would turn the face inward.
MeshData Box() {
  MeshData m;
  BoxFace(m, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
  BoxFace(m, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
  BoxFace(m, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  BoxFace(m, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
  BoxFace(m, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
  BoxFace(m, {0, 0, -1}, {0, 1, 0}, {1, 0, 0});
  return m;
}

// Unit direction in the XZ plane, turning from +X at angle 0 towards +Z at a quarter turn. The
// winding in Revolve and Disc depends on this sense of rotation.
Vec3 Ring(float angle) { return {std::cos(angle), 0.0f, std::sin(angle)}; }

// Rings of a surface of revolution around Y: profile (radius, height, normal
// in the r-y plane) per row; rows from the bottom up.
struct ProfilePoint {
  float radius, y, nr, ny;
};
void Revolve(MeshData& m, const ProfilePoint* rows, int rowCount, int sides) {
  // Each row gets sides + 1 vertices, the last one back at the first one's angle, so the quads
  // never have to wrap their indices. Two rows with 32 sides give 66 vertices and 64 triangles.
  const std::uint32_t b = Base(m);
  for (int r = 0; r < rowCount; ++r)
    for (int s = 0; s <= sides; ++s) {
      const Vec3 dir = Ring(2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides));
      const ProfilePoint& p = rows[r];
      // The profile normal is turned to the same angle as the position. It is given apart from the
      // radius, so a row that shrinks to a pole still has a usable normal.
      m.vertices.push_back({{dir.x * p.radius, p.y, dir.z * p.radius}, Normalized(Vec3{dir.x * p.nr, p.ny, dir.z * p.nr})});
    }
  const auto stride = static_cast<std::uint32_t>(sides + 1);
  for (int r = 0; r + 1 < rowCount; ++r)
    for (int s = 0; s < sides; ++s) {
      const std::uint32_t a = b + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
      // Going up (a -> a + stride) then around (+1): (up x around) points out.
      Quad(m, a, a + stride, a + stride + 1, a + 1);
    }
}

// A flat disc at height y facing up (ny = 1) or down (ny = -1).
void Disc(MeshData& m, float radius, float y, float ny, int sides) {
  // The disc makes its own rim vertices instead of sharing those of a side wall, because their
  // normals point along Y and not outwards.
  const std::uint32_t centre = Base(m);
  m.vertices.push_back({{0, y, 0}, {0, ny, 0}});
  for (int s = 0; s <= sides; ++s) {
    const Vec3 d = Ring(2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides)) * radius;
    m.vertices.push_back({{d.x, y, d.z}, {0, ny, 0}});
  }
  for (int s = 0; s < sides; ++s) {
    const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(s);
    // Ring turns from +X to +Z, and Z x X = +Y, so an upward disc has to take the later rim vertex
    // first. The downward one keeps the ring order.
    if (ny > 0) m.indices.insert(m.indices.end(), {centre, a + 1, a});
    else m.indices.insert(m.indices.end(), {centre, a, a + 1});
  }
}

// Rows of a sphere (radius r, centred at height cy) from latitude a0 to a1.
void SphereRows(std::vector<ProfilePoint>& rows, float r, float cy, float a0, float a1, int steps) {
  for (int i = 0; i <= steps; ++i) {
    // Latitude is an angle in radians, 0 at the equator. Both ends are included, so 16 steps make
    // 17 rows.
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    rows.push_back({r * std::cos(a), cy + r * std::sin(a), std::cos(a), std::sin(a)});
  }
}

MeshData Sphere() {
  MeshData m;
  std::vector<ProfilePoint> rows;
  SphereRows(rows, 0.5f, 0.0f, -kPi / 2, kPi / 2, 16);
  Revolve(m, rows.data(), static_cast<int>(rows.size()), 32);
  return m;
}

MeshData Capsule() {
  MeshData m;
  std::vector<ProfilePoint> rows;
  // Each half ends or starts with its own equator row, at y = -0.5 and y = 0.5. Revolve joins
  // these two rows of equal radius, and that band is the straight middle of the capsule, which
  // runs from y = -1 to 1.
  SphereRows(rows, 0.5f, -0.5f, -kPi / 2, 0.0f, 8);
  SphereRows(rows, 0.5f, 0.5f, 0.0f, kPi / 2, 8);
  Revolve(m, rows.data(), static_cast<int>(rows.size()), 32);
  return m;
}

MeshData Cylinder() {
  MeshData m;
  // Both side rows have horizontal normals. The caps repeat the rim positions with vertical
  // normals, which keeps the edge sharp.
  const ProfilePoint side[] = {{0.5f, -1.0f, 1, 0}, {0.5f, 1.0f, 1, 0}};
  Revolve(m, side, 2, 32);
  Disc(m, 0.5f, 1.0f, 1.0f, 32);
  Disc(m, 0.5f, -1.0f, -1.0f, 32);
  return m;
}

MeshData Plane() {
  MeshData m;
  constexpr int kCells = 10;
  for (int z = 0; z <= kCells; ++z)
    for (int x = 0; x <= kCells; ++x)
      m.vertices.push_back({{static_cast<float>(x) - 5.0f, 0.0f, static_cast<float>(z) - 5.0f}, {0, 1, 0}});
  for (int z = 0; z < kCells; ++z)
    for (int x = 0; x < kCells; ++x) {
      // Vertices lie row by row along X with 11 to a row, so the cell x = 2, z = 1 starts at
      // vertex 13.
      const auto a = static_cast<std::uint32_t>(z * (kCells + 1) + x);
      // +Z then +X: (z x x) = +Y.
      Quad(m, a, a + kCells + 1, a + kCells + 2, a + 1);
    }
  return m;
}

// The curve passes through p1 at t = 0 and p2 at t = 1. The outer points p0 and p3 only shape its
// direction there, so neighbouring segments meet without a kink.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 + (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
         0.5f;
}

// Any unit vector at right angles to `t`.
Vec3 Perpendicular(Vec3 t) {
  // The helper axis must not be nearly parallel to t, or the cross product would shrink towards
  // zero. A steep t therefore uses X instead of Y.
  const Vec3 axis = std::fabs(t.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
  return Normalized(Cross(axis, t));
}
} // namespace

MeshData BuildPrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return Box();
    case PrimitiveType::Sphere: return Sphere();
    case PrimitiveType::Capsule: return Capsule();
    case PrimitiveType::Cylinder: return Cylinder();
    case PrimitiveType::Plane: return Plane();
  }
  return Box();
}

void AppendTube(std::span<const Vec3> input, float radius, int sides, int subdivisions, MeshData& out) {
  // Writing the radius test as a negated comparison also turns away NaN.
  if (input.size() < 2 || sides < 3 || subdivisions < 1 || !(radius > 0.0f)) return;
  // Points on top of each other would fold the curve: keep one of them.
  static thread_local std::vector<Vec3> points;
  // The buffer keeps its capacity from call to call on each thread, so it has to be emptied first.
  points.clear();
  for (const Vec3& p : input)
    if (points.empty() || LengthSquared(p - points.back()) > 1e-8f) points.push_back(p);
  const std::size_t n = points.size();
  if (n < 2) return;
  const std::uint32_t first = Base(out);
  // Clamping the index repeats the end points as the missing neighbours: the first segment asks
  // for point -1 and gets point 0.
  auto at = [&](std::ptrdiff_t i) {
    return points[static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(n) - 1))];
  };

  Vec3 normal{}; // carried along the curve (parallel transport)
  Vec3 previous = points[0];
  int rings = 0;
  Vec3 firstCentre{}, firstTangent{}, lastCentre{}, lastTangent{};
  for (std::size_t seg = 0; seg + 1 < n; ++seg) {
    const auto i = static_cast<std::ptrdiff_t>(seg);
    // Later segments skip k = 0, which is the ring the segment before ended on. Three points with
    // 4 subdivisions give 5 + 4 = 9 rings.
    for (int k = (seg == 0 ? 0 : 1); k <= subdivisions; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(subdivisions);
      const Vec3 c = CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), t);
      // The tangent is the difference of two curve samples around t, held within the segment. At t
      // = 1 they are taken at 1 and 0.95.
      const float ahead = std::min(1.0f, t + 0.05f), behind = std::max(0.0f, t - 0.05f);
      Vec3 tangent = Normalized(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), ahead) -
                                CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), behind));
      // Without a direction from the curve, the step from the last ring's centre serves. If that
      // is zero too the ring is left out, which is why rings are counted as they are made.
      if (LengthSquared(tangent) == 0.0f) tangent = Normalized(c - previous);
      if (LengthSquared(tangent) == 0.0f) continue;
      if (rings == 0) {
        normal = Perpendicular(tangent);
        firstCentre = c;
        firstTangent = tangent;
      } else {
        // Removing the part along the new tangent tilts the old normal just enough, so the tube
        // doesn't twist between rings. Normal (0,1,0) with tangent (0.6,0.8,0) leaves
        // (-0.48,0.36,0), normalized to (-0.8,0.6,0).
        normal = Normalized(normal - tangent * Dot(normal, tangent));
        if (LengthSquared(normal) == 0.0f) normal = Perpendicular(tangent);
      }
      const Vec3 binormal = Cross(tangent, normal);
      for (int s = 0; s <= sides; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
        const Vec3 dir = normal * std::cos(a) + binormal * std::sin(a);
        out.vertices.push_back({c + dir * radius, dir});
      }
      ++rings;
      previous = c;
      lastCentre = c;
      lastTangent = tangent;
    }
  }
  // A single ring can't form a wall. No indices were added yet, so dropping the new vertices
  // leaves the mesh as it was passed in.
  if (rings < 2) {
    out.vertices.resize(first);
    return;
  }
  const auto stride = static_cast<std::uint32_t>(sides + 1);
  for (int r = 0; r + 1 < rings; ++r)
    for (int s = 0; s < sides; ++s) {
      const std::uint32_t a = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(s);
      // Around (+1) then along (+stride): binormal x tangent is the outward normal.
      Quad(out, a, a + 1, a + stride + 1, a + stride);
    }
  // Caps: fans over the first and last rings.
  auto cap = [&](Vec3 centre, Vec3 facing, std::uint32_t ring, bool reverse) {
    const std::uint32_t c = Base(out);
    out.vertices.push_back({centre, facing});
    // The rim is copied to give it the cap's flat normal. Each position goes into a temporary
    // before push_back may move the storage.
    for (int s = 0; s <= sides; ++s) out.vertices.push_back({out.vertices[ring + static_cast<std::uint32_t>(s)].position, facing});
    for (int s = 0; s < sides; ++s) {
      const std::uint32_t a = c + 1 + static_cast<std::uint32_t>(s);
      if (reverse) out.indices.insert(out.indices.end(), {c, a + 1, a});
      else out.indices.insert(out.indices.end(), {c, a, a + 1});
    }
  };
  // A fan in ring order faces along the tangent.
  cap(firstCentre, -firstTangent, first, true);
  cap(lastCentre, lastTangent, first + static_cast<std::uint32_t>(rings - 1) * stride, false);
}

} // namespace Engine
