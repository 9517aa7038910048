// The pointer as game code asks for it: held or not, and where, from the
// first touch when there is one and otherwise from the mouse.
#pragma once
#include "Engine/Math/Vector.h"
#include "Engine/Render/Camera.h"

class InputHelper {
public:
  // The primary pointer is held this frame: a touch is down or the primary
  // mouse button is held.
  static bool IsClickDown();
  // Screen pixels from the bottom-left corner, z = 0.
  static Engine::Vec3 GetClickScreenPos();
  // That screen position turned into a world point by `camera`.
  static Engine::Vec3 GetClickWorldPos(const Engine::Camera& camera);
};
