// TransformHelper over the engine's transforms and frame time.
#include "Helpers/TransformHelper.h"

#include "Engine/Core/Time.h"
#include "Engine/Math/Quaternion.h"

namespace {
// Changes one component of a node's position or angles by reading the whole vector, replacing one
// axis through With and writing the vector back. SetRotateZ differs: it moves a limited step per
// call toward a target, at the speed given here. The two grid functions touch no node;
// GetScaleSpriteFit divides the size from GetSizeGridsFit by the sprite's size.
constexpr float kTurnDegreesPerSecond = 1500.0f;

// `v` with its component on `axis` (0 x, 1 y, 2 z) replaced.
Engine::Vec3 With(Engine::Vec3 v, int axis, float value) {
  (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value;
  // `v` was passed by value, so the caller's vector is untouched and the result has to be written
  // back.
  return v;
}
} // namespace

void TransformHelper::SetX(Engine::Transform& node, float x) {
  node.SetPosition(With(node.position(), 0, x));
}
void TransformHelper::SetY(Engine::Transform& node, float y) {
  node.SetPosition(With(node.position(), 1, y));
}
void TransformHelper::SetZ(Engine::Transform& node, float z) {
  node.SetPosition(With(node.position(), 2, z));
}

void TransformHelper::SetLocalX(Engine::Transform& node, float x) {
  node.SetLocalPosition(With(node.localPosition(), 0, x));
}
void TransformHelper::SetLocalY(Engine::Transform& node, float y) {
  node.SetLocalPosition(With(node.localPosition(), 1, y));
}
void TransformHelper::SetLocalZ(Engine::Transform& node, float z) {
  node.SetLocalPosition(With(node.localPosition(), 2, z));
}

void TransformHelper::SetRotateX(Engine::Transform& node, float angle) {
  node.SetEulerAngles(With(node.eulerAngles(), 0, angle));
}
void TransformHelper::SetRotateY(Engine::Transform& node, float angle) {
  node.SetEulerAngles(With(node.eulerAngles(), 1, angle));
}

void TransformHelper::SetRotateZ(Engine::Transform& node, float angleZ) {
  // The target has X and Y at 0, so any tilt on those axes is turned away as well. A frame of 0.02
  // s allows a step of 30 degrees.
  const Engine::Quat target = Engine::Quat::FromEuler(0.0f, 0.0f, angleZ);
  node.SetRotation(
      Engine::RotateTowards(node.rotation(), target, kTurnDegreesPerSecond * Engine::Time::deltaTime()));
}

Engine::Vec3 TransformHelper::GetSizeGridsFit(Engine::Vec2 gridSize, int width, int height, float space) {
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  // Cells 2 wide, 3 of them, space 0.5: 2 * 3 + 2 * 2 * 0.5 = 8, the gap being half a cell.
  return {gridSize.x * w + gridSize.x * (w - 1) * space, gridSize.y * h + gridSize.y * (h - 1) * space, 0.0f};
}

Engine::Vec3 TransformHelper::GetScaleSpriteFit(const Engine::Sprite& sprite, Engine::Vec2 gridSize,
                                                int width, int height, float space, float angleZ) {
  const Engine::Vec3 grid = GetSizeGridsFit(gridSize, width, height, space);
  const Engine::Vec2 size = sprite.worldSize();
  // A grid of 8 x 4 and a sprite of 2 x 1 at 90 degrees give scale (2, 8): the sprite's turned x
  // side covers the height 4, its y side the width 8.
  if (angleZ == -90.0f || angleZ == 90.0f || angleZ == 270.0f)
    return {grid.y / size.x, grid.x / size.y, 1.0f};
  return {grid.x / size.x, grid.y / size.y, 1.0f};
}
