// One frame of the 3D scene as plain data: the cameras in draw order, the
// lighting, primitive meshes with their placement and colour, rope tubes
// through their points, and particles. Filled by the collector, drawn by a
// renderer; its vectors keep their capacity from frame to frame.
#pragma once
#include "Engine/Math/Color.h"
#include "Engine/Math/Matrix.h"
#include "Engine/Math/Vector.h"
#include "Engine/Render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct CameraDraw {
  Mat4 view;
  Mat4 projection;
  Vec3 position;
  Color background;
  float depth = 0;
};

struct Lighting {
  Vec3 towardLight = Normalized(Vec3{0.35f, 0.85f, -0.40f}); // unit vector pointing at the light
  Color light{0.78f, 0.75f, 0.7f, 1.0f};
  Color ambientSky{0.4f, 0.42f, 0.47f, 1.0f};
  Color ambientGround{0.2f, 0.19f, 0.18f, 1.0f};
};

struct MeshDraw {
  PrimitiveType mesh = PrimitiveType::Box;
  Mat4 model;
  Color color = Color::White();
};

struct TubeDraw {
  std::uint32_t firstPoint = 0; // into RenderList::tubePoints
  std::uint32_t pointCount = 0;
  float radius = 0;
  Color color = Color::White();
};

struct ParticleDraw {
  Vec3 position;
  float size = 0;
  Color color = Color::White();
};

struct RenderList {
  std::vector<CameraDraw> cameras; // lowest depth first
  Lighting lighting;
  std::vector<MeshDraw> meshes;
  std::vector<Vec3> tubePoints;
  std::vector<TubeDraw> tubes;
  std::vector<ParticleDraw> particles;

  void Clear() {
    cameras.clear();
    meshes.clear();
    tubePoints.clear();
    tubes.clear();
    particles.clear();
    lighting = {};
  }
};

} // namespace Engine
