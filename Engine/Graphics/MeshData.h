// Triangle meshes as the renderer uploads them: positions with normals and
// indexed triangles whose corners run so that Cross(b - a, c - a) points out
// of the surface. The built-in primitives in the mesh renderer's unit sizes
// (box 1 x 1 x 1, sphere of diameter 1, capsule and cylinder 2 high and 1
// across along Y, plane 10 x 10 facing +Y), and rope tubes.
#pragma once
#include "Engine/Math/Vector.h"
#include "Engine/Render/MeshRenderer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

MeshData BuildPrimitive(PrimitiveType type);

// Appends a closed-ended tube of `radius` along a smooth curve through
// `points` (Catmull-Rom, `subdivisions` pieces per segment, `sides` around).
// Fewer than two points, or points all in one place, append nothing.
void AppendTube(std::span<const Vec3> points, float radius, int sides, int subdivisions, MeshData& out);

} // namespace Engine
