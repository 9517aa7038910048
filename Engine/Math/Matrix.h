// 4x4 float matrices, column-major (m[column * 4 + row]) as OpenGL reads them:
// object placement (TRS), camera view and projection. Projections are for the
// left-handed view space of the camera (looking along +Z) and map depth
// [near, far] to clip space [-1, 1].
#pragma once
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector.h"

#include <cmath>
#include <numbers>

namespace Engine {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Mat4 Identity() { return {}; }

  constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
  constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
  const float* Data() const { return m; }

  constexpr Mat4 operator*(const Mat4& b) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += (*this)(row, k) * b(k, col);
        r(row, col) = s;
      }
    return r;
  }

  // Full projective transform of a point, divided by w (w = 0 leaves it undivided).
  constexpr Vec3 MultiplyPoint(Vec3 p) const {
    Vec3 v = MultiplyPoint3x4(p);
    float w = (*this)(3, 0) * p.x + (*this)(3, 1) * p.y + (*this)(3, 2) * p.z + (*this)(3, 3);
    return w != 0.0f ? v / w : v;
  }
  // Affine transform of a point (the bottom row ignored).
  constexpr Vec3 MultiplyPoint3x4(Vec3 p) const {
    const Mat4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
  }

  // Translation * rotation * scale.
  static constexpr Mat4 TRS(Vec3 t, const Quat& q, Vec3 s) {
    Mat4 r;
    const Vec3 cx = q * Vec3{s.x, 0, 0}, cy = q * Vec3{0, s.y, 0}, cz = q * Vec3{0, 0, s.z};
    r(0, 0) = cx.x; r(1, 0) = cx.y; r(2, 0) = cx.z;
    r(0, 1) = cy.x; r(1, 1) = cy.y; r(2, 1) = cy.z;
    r(0, 2) = cz.x; r(1, 2) = cz.y; r(2, 2) = cz.z;
    r(0, 3) = t.x; r(1, 3) = t.y; r(2, 3) = t.z;
    return r;
  }

  // Vertical field of view in degrees; aspect = width / height.
  static Mat4 Perspective(float fovDegrees, float aspect, float near, float far) {
    const float f = 1.0f / std::tan(fovDegrees * (std::numbers::pi_v<float> / 360.0f));
    Mat4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (far + near) / (far - near);
    r(2, 3) = -2.0f * far * near / (far - near);
    r(3, 2) = 1.0f;
    r(3, 3) = 0.0f;
    return r;
  }

  // Box [-halfWidth, halfWidth] x [-halfHeight, halfHeight] x [near, far].
  static constexpr Mat4 Orthographic(float halfWidth, float halfHeight, float near, float far) {
    Mat4 r;
    r(0, 0) = 1.0f / halfWidth;
    r(1, 1) = 1.0f / halfHeight;
    r(2, 2) = 2.0f / (far - near);
    r(2, 3) = -(far + near) / (far - near);
    return r;
  }
};

} // namespace Engine
