// Unit quaternions for rotations. Euler angles are degrees applied Z first,
// then X, then Y (yaw around the up axis), in the Y-up left-handed world.
#pragma once
#include "Engine/Math/Vector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }

  // Rotation of `degrees` around `axis` (any length but zero; zero gives identity).
  static Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = Normalized(axis);
    if (n == Vec3{}) return Identity();
    float half = degrees * (std::numbers::pi_v<float> / 360.0f);
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
  }

  // Rotation around Z by euler.z, then X by euler.x, then Y by euler.y.
  static Quat FromEuler(Vec3 degrees) {
    constexpr float k = std::numbers::pi_v<float> / 360.0f;
    float cx = std::cos(degrees.x * k), sx = std::sin(degrees.x * k);
    float cy = std::cos(degrees.y * k), sy = std::sin(degrees.y * k);
    float cz = std::cos(degrees.z * k), sz = std::sin(degrees.z * k);
    // qY * qX * qZ expanded.
    return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
            cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz};
  }
  static Quat FromEuler(float xDeg, float yDeg, float zDeg) { return FromEuler(Vec3{xDeg, yDeg, zDeg}); }

  // Euler angles in degrees, each in [0, 360), such that FromEuler gives this
  // rotation back. At X = ±90 the Z angle is folded into Y.
  Vec3 ToEuler() const {
    constexpr float deg = 180.0f / std::numbers::pi_v<float>;
    float r12 = 2 * (y * z - w * x);
    float r02 = 2 * (x * z + w * y), r22 = 1 - 2 * (x * x + y * y);
    float r10 = 2 * (x * y + w * z), r11 = 1 - 2 * (x * x + z * z);
    float ex, ey, ez;
    if (std::fabs(r12) < 0.99999f) {
      ex = std::asin(-r12);
      ey = std::atan2(r02, r22);
      ez = std::atan2(r10, r11);
    } else {
      float r00 = 1 - 2 * (y * y + z * z), r20 = 2 * (x * z - w * y);
      ex = r12 < 0 ? std::numbers::pi_v<float> / 2 : -std::numbers::pi_v<float> / 2;
      ey = std::atan2(-r20, r00);
      ez = 0;
    }
    return {Wrap360(ex * deg), Wrap360(ey * deg), Wrap360(ez * deg)};
  }

  // Composition: (a * b) rotates by b first, then by a.
  constexpr Quat operator*(const Quat& b) const {
    return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
            w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
  }

  // Rotates a vector.
  constexpr Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }

  constexpr bool operator==(const Quat&) const = default;

private:
  static float Wrap360(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    return r >= 360.0f ? 0.0f : r;
  }
};

constexpr float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// Inverse rotation (the conjugate divided by the squared norm).
constexpr Quat Inverse(const Quat& q) {
  float n = Dot(q, q);
  if (n <= 0) return Quat::Identity();
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

inline Quat Normalized(const Quat& q) {
  float n = std::sqrt(Dot(q, q));
  return n > 1e-6f ? Quat{q.x / n, q.y / n, q.z / n, q.w / n} : Quat::Identity();
}

// Angle in degrees between two rotations.
inline float Angle(const Quat& a, const Quat& b) {
  float d = std::fmin(std::fabs(Dot(Normalized(a), Normalized(b))), 1.0f);
  return 2.0f * std::acos(d) * (180.0f / std::numbers::pi_v<float>);
}

// Shortest-path spherical interpolation, t in [0, 1].
inline Quat Slerp(const Quat& a, Quat b, float t) {
  float d = Dot(a, b);
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  if (d > 0.9995f) {
    return Normalized(Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                           a.w + (b.w - a.w) * t});
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// Turns `from` toward `to` by at most `maxDegrees` (reaching `to` when it is
// nearer than that); a step at or below 0 keeps `from`.
inline Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return Slerp(from, to, std::clamp(maxDegrees / angle, 0.0f, 1.0f));
}

} // namespace Engine
