// The checks the physics module runs on the numbers it is given: finite
// vectors and rotations, non-negative and positive finite scalars. Private to
// the physics module (detail/ is not installed; no public header includes it).
#pragma once
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector.h"

#include <cmath>

namespace Engine::detail {

inline bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool Finite(const Quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
inline bool NonNegative(float v) { return std::isfinite(v) && v >= 0; }
inline bool Positive(float v) { return std::isfinite(v) && v > 0; }

} // namespace Engine::detail
