// Cameras: look along their transform's forward (+Z) with up +Y, either in
// perspective (vertical field of view) or orthographic (half height). Turns
// world points into screen pixels (from the bottom-left corner) and screen
// points into world rays; the window reads the same matrices to draw.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Matrix.h"
#include "Engine/Math/Ray.h"
#include "Engine/Math/Vector.h"

namespace Engine {

class Camera final : public ComponentOf<Camera> {
public:
  bool orthographic() const { return m_orthographic; }
  void SetOrthographic(bool on) { m_orthographic = on; }
  // Vertical field of view in degrees, kept within [1, 179].
  float fieldOfView() const { return m_fieldOfView; }
  void SetFieldOfView(float degrees);
  // Half the visible height in world units (orthographic); kept above zero.
  float orthographicSize() const { return m_orthographicSize; }
  void SetOrthographicSize(float halfHeight);
  float nearClipPlane() const { return m_near; }
  float farClipPlane() const { return m_far; }
  // Near is kept above zero and far beyond near.
  void SetClipPlanes(float near, float far);
  // Width / height: the screen's unless set.
  float aspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { m_aspectOverride = 0.0f; }
  // Moves the picture across the screen without turning or moving the
  // camera, as a shifted lens does: (0.25, 0) moves it right by a quarter of
  // the screen's width. Straight lines and the view's angles stay as they
  // are; a non-finite shift is ignored.
  Vec2 lensShift() const { return m_lensShift; }
  void SetLensShift(Vec2 shift);
  // Draw order among cameras (lower first) and the clear colour.
  float depth() const { return m_depth; }
  void SetDepth(float depth) { m_depth = depth; }
  Color backgroundColor() const { return m_background; }
  void SetBackgroundColor(Color c) { m_background = c; }

  // Screen size in pixels (the screen's).
  float pixelWidth() const;
  float pixelHeight() const;

  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  // x, y in pixels from the bottom-left corner; z = distance in front of the
  // camera along its forward axis (negative behind it).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The inverse: z of the screen point is the distance in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // A ray from the near plane through the screen point (pixels).
  Ray ScreenPointToRay(Vec2 screen) const;
  Ray ScreenPointToRay(Vec3 screen) const { return ScreenPointToRay(Vec2{screen.x, screen.y}); }

private:
  // Camera-space point (x right, y up, z forward) at depth z under the screen point.
  Vec3 ViewPointAt(Vec2 screen, float z) const;

  bool m_orthographic = false;
  float m_fieldOfView = 60.0f;
  float m_orthographicSize = 5.0f;
  float m_near = 0.3f;
  float m_far = 1000.0f;
  float m_aspectOverride = 0.0f;
  float m_depth = 0.0f;
  Vec2 m_lensShift{};
  Color m_background{0.19f, 0.3f, 0.47f, 1.0f};
};

} // namespace Engine
