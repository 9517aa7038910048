// One-axis changes of a scene node (world or local position, Euler angles),
// a rotation that turns toward a Z angle frame by frame, and the size and
// sprite scale that cover a grid of cells.
#pragma once
#include "Engine/Core/Transform.h"
#include "Engine/Math/Vector.h"
#include "Engine/Render/Sprite.h"

class TransformHelper {
public:
  static void SetX(Engine::Transform& node, float x);
  static void SetY(Engine::Transform& node, float y);
  static void SetZ(Engine::Transform& node, float z);
  static void SetLocalX(Engine::Transform& node, float x);
  static void SetLocalY(Engine::Transform& node, float y);
  static void SetLocalZ(Engine::Transform& node, float z);
  // Replace one of the node's world Euler angles (degrees).
  static void SetRotateX(Engine::Transform& node, float angle);
  static void SetRotateY(Engine::Transform& node, float angle);
  // Turns the node's rotation toward (0, 0, angleZ) by at most 1500 degrees
  // times the frame time; meant to be called every frame.
  static void SetRotateZ(Engine::Transform& node, float angleZ);

  // (g.x * width + g.x * (width - 1) * space, g.y * height + g.y * (height - 1) * space, 0):
  // width x height cells of `gridSize` with gaps of `space` cells.
  static Engine::Vec3 GetSizeGridsFit(Engine::Vec2 gridSize, int width, int height, float space);
  // The scale that makes `sprite` cover that grid: grid size / sprite size per
  // axis, z = 1; at exactly -90, 90 or 270 degrees the grid's axes swap.
  static Engine::Vec3 GetScaleSpriteFit(const Engine::Sprite& sprite, Engine::Vec2 gridSize, int width,
                                        int height, float space, float angleZ);
};
