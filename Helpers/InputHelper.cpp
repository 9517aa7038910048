// InputHelper over the engine's input of the current frame.
#include "Helpers/InputHelper.h"

#include "Engine/Input/Input.h"

// Each query asks the engine afresh and keeps no state; the first touch outranks the mouse, and
// the world position is the screen position passed through the given camera.
bool InputHelper::IsClickDown() {
  return Engine::Input::touchCount() > 0 || Engine::Input::GetMouseButton(0);
}

Engine::Vec3 InputHelper::GetClickScreenPos() {
  if (Engine::Input::touchCount() > 0) {
    const Engine::Vec2 touch = Engine::Input::GetTouch(0).position;
    return {touch.x, touch.y, 0.0f};
  }
  return Engine::Input::mousePosition();
}

Engine::Vec3 InputHelper::GetClickWorldPos(const Engine::Camera& camera) {
  return camera.ScreenToWorldPoint(GetClickScreenPos());
}
