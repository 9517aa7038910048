// Conversions between the engine's math types and the physics library's.
// Private to the physics .cpp files (detail/ is not installed; no public
// header includes it).
#pragma once
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace Engine {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Vec3 p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
inline Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat ToQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

} // namespace Engine
