// Camera projection: view and projection matrices, world-to-screen and
// screen-to-world conversions.
#include "Engine/Render/Camera.h"

#include "Engine/Core/Transform.h"
#include "Engine/Platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

// Maps points between world space, camera space and screen pixels, using the transform, the lens
// settings and the current screen size, read afresh on each call. WorldToScreenPoint goes forward
// through the two matrices. ScreenToWorldPoint and ScreenPointToRay come back through ViewPointAt,
// which undoes the projection by formula instead of inverting the matrix, so the two must change
// together. The setters here keep the old value on non-finite input.
void Camera::SetFieldOfView(float degrees) {
  if (std::isfinite(degrees)) m_fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

void Camera::SetOrthographicSize(float halfHeight) {
  if (std::isfinite(halfHeight) && halfHeight > 0.0f) m_orthographicSize = halfHeight;
}

void Camera::SetClipPlanes(float near, float far) {
  if (!std::isfinite(near) || !std::isfinite(far)) return;
  m_near = std::max(near, 1e-4f);
  // Uses the near plane already raised above: (0, 0) becomes 0.0001 and 0.0011.
  m_far = std::max(far, m_near + 1e-3f);
}

float Camera::aspect() const {
  return m_aspectOverride > 0.0f ? m_aspectOverride : pixelWidth() / pixelHeight();
}

void Camera::SetAspect(float aspect) {
  if (std::isfinite(aspect) && aspect > 0.0f) m_aspectOverride = aspect;
}

float Camera::pixelWidth() const { return static_cast<float>(Screen::width()); }
float Camera::pixelHeight() const { return static_cast<float>(Screen::height()); }

Mat4 Camera::worldToCameraMatrix() const {
  const Quat inv = Inverse(transform().rotation());
  // The inverse rotation applies before the translation, so the negated position must be rotated
  // too. The transform's scale is left out.
  return Mat4::TRS(inv * -transform().position(), inv, Vec3::One());
}

void Camera::SetLensShift(Vec2 shift) {
  if (std::isfinite(shift.x) && std::isfinite(shift.y)) m_lensShift = shift;
}

Mat4 Camera::projectionMatrix() const {
  Mat4 p = m_orthographic ? Mat4::Orthographic(m_orthographicSize * aspect(), m_orthographicSize, m_near, m_far)
                          : Mat4::Perspective(m_fieldOfView, aspect(), m_near, m_far);
  // The shift moves every point by the same amount after the divide by w.
  for (int column = 0; column < 4; ++column) {
    // Row 3 yields w, so the divide leaves a constant offset. The visible range is 2 wide: a shift
    // of 0.25 adds 0.5, a quarter of the screen.
    p(0, column) += 2.0f * m_lensShift.x * p(3, column);
    p(1, column) += 2.0f * m_lensShift.y * p(3, column);
  }
  return p;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const Vec3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  const Vec3 ndc = projectionMatrix().MultiplyPoint(view);
  // Returns camera-space depth, not projected depth, because ScreenToWorldPoint expects that as z.
  return {(ndc.x + 1.0f) * 0.5f * pixelWidth(), (ndc.y + 1.0f) * 0.5f * pixelHeight(), view.z};
}

Vec3 Camera::ViewPointAt(Vec2 screen, float z) const {
  const float nx = screen.x / pixelWidth() * 2.0f - 1.0f - 2.0f * m_lensShift.x;
  const float ny = screen.y / pixelHeight() * 2.0f - 1.0f - 2.0f * m_lensShift.y;
  if (m_orthographic) return {nx * m_orthographicSize * aspect(), ny * m_orthographicSize, z};
  // Dividing by 360 halves the angle while converting to radians.
  const float halfHeight = std::tan(m_fieldOfView * (std::numbers::pi_v<float> / 360.0f));
  return {nx * halfHeight * aspect() * z, ny * halfHeight * z, z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  return transform().position() + transform().rotation() * ViewPointAt({screen.x, screen.y}, screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Quat rot = transform().rotation();
  const Vec3 pos = transform().position();
  const Vec3 onNear = ViewPointAt(screen, m_near);
  // Orthographic rays run parallel. In perspective the camera is the origin, so the near-plane
  // point is also the direction.
  const Vec3 direction = m_orthographic ? Vec3::Forward() : onNear;
  return Ray(pos + rot * onNear, rot * direction);
}

} // namespace Engine
