// Turns collider lists into collision shapes, with the centre of mass and
// inertia of compound bodies taken from the colliders' volumes.
#include "Engine/Physics/detail/ColliderShapes.h"

#include "Engine/Physics/detail/BulletConvert.h"
#include "Engine/Physics/detail/ValueChecks.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace Engine {

// Validates a body's colliders, then builds either one bare shape or a compound of placed
// children. Moving bodies also get their inertia, and moving compounds are shifted so that their
// origin is the centre of mass, with the shift reported in comPosition and comRotation. The result
// owns the root and the child shapes together, because the compound only points at its children.
BodyShape::BodyShape() = default;
BodyShape::~BodyShape() = default;
BodyShape::BodyShape(BodyShape&&) noexcept = default;
BodyShape& BodyShape::operator=(BodyShape&&) noexcept = default;

namespace {

constexpr float kDefaultMargin = 0.04f;

using detail::Finite;
using detail::Positive;

// Runs before any shape is made. A rotation need only be finite here, since its length is
// normalised where it is used.
void Check(const Collider& c) {
  bool ok = Finite(c.center) && Finite(c.rotation);
  switch (c.type) {
  case ColliderType::Box: ok = ok && Positive(c.size.x) && Positive(c.size.y) && Positive(c.size.z); break;
  case ColliderType::Sphere: ok = ok && Positive(c.radius); break;
  case ColliderType::Capsule:
  case ColliderType::Cylinder: ok = ok && Positive(c.radius) && Positive(c.height); break;
  case ColliderType::Plane: break;
  }
  if (!ok) throw std::invalid_argument("collider sizes must be finite and positive");
}

// Keeps the rounded margin small against the shape's thinnest side.
void FitMargin(btConvexInternalShape& shape, float smallestHalf) {
  // A smallest half of 0.1 gives a margin of 0.02; from 0.2 upwards the default 0.04 applies.
  shape.setMargin(std::min(kDefaultMargin, 0.2f * smallestHalf));
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider& c) {
  switch (c.type) {
  case ColliderType::Box: {
    Vec3 h = c.size * 0.5f;
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    FitMargin(*box, std::min({h.x, h.y, h.z}));
    return box;
  }
  case ColliderType::Sphere: return std::make_unique<btSphereShape>(c.radius);
  case ColliderType::Capsule:
    // Bullet measures a capsule between its cap centres: height 2 and radius 0.5 give 1. A height
    // below the diameter leaves a sphere.
    return std::make_unique<btCapsuleShape>(c.radius, std::max(0.0f, c.height - 2 * c.radius));
  case ColliderType::Cylinder: {
    auto cyl = std::make_unique<btCylinderShape>(btVector3(c.radius, c.height * 0.5f, c.radius));
    FitMargin(*cyl, std::min(c.radius, c.height * 0.5f));
    return cyl;
  }
  case ColliderType::Plane: break;
  }
  // A plane in the body's frame: its normal is the collider's local up axis.
  Vec3 n = Normalized(c.rotation * Vec3::Up());
  // The plane constant is the distance from the origin along the normal: an upward plane centred
  // at y = 3 gets 3.
  return std::make_unique<btStaticPlaneShape>(ToBt(n), Dot(n, c.center));
}

float Volume(const Collider& c) {
  constexpr float pi = std::numbers::pi_v<float>;
  switch (c.type) {
  case ColliderType::Box: return c.size.x * c.size.y * c.size.z;
  case ColliderType::Sphere: return 4.0f / 3.0f * pi * c.radius * c.radius * c.radius;
  case ColliderType::Capsule: {
    // Clamped as in MakeShape, so the volume matches the shape built.
    float body = std::max(0.0f, c.height - 2 * c.radius);
    return pi * c.radius * c.radius * body + 4.0f / 3.0f * pi * c.radius * c.radius * c.radius;
  }
  case ColliderType::Cylinder: return pi * c.radius * c.radius * c.height;
  case ColliderType::Plane: break;
  }
  return 0;
}

bool IsPlaced(const Collider& c) { return !(c.center == Vec3{}) || !(c.rotation == Quat::Identity()); }

} // namespace

BodyShape BuildBodyShape(const std::vector<Collider>& colliders, BodyType type, float mass) {
  if (colliders.empty()) throw std::invalid_argument("a body needs at least one collider");
  for (const Collider& c : colliders) {
    Check(c);
    if (c.type == ColliderType::Plane && (type != BodyType::Static || colliders.size() != 1))
      throw std::invalid_argument("a plane collider must be the only collider of a static body");
  }

  BodyShape out;
  bool moving = type != BodyType::Static;
  // A plane can stay bare even when placed, as MakeShape puts its centre and rotation into the
  // plane itself. Other bare shapes sit at the origin unrotated, so a placed one needs the
  // compound.
  if (colliders.size() == 1 && (colliders[0].type == ColliderType::Plane || !IsPlaced(colliders[0]))) {
    out.root = MakeShape(colliders[0]);
  } else {
    // Small compounds: a plain child list, no bounding tree to query.
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(colliders.size()));
    out.colliders = colliders;
    for (const Collider& c : colliders) {
      out.parts.push_back(MakeShape(c));
      compound->addChildShape(ToBt(c.center, Normalized(c.rotation)), out.parts.back().get());
    }
    if (moving) {
      float total = 0;
      for (const Collider& c : colliders) total += Volume(c);
      std::vector<btScalar> masses;
      // Shares the mass by volume, as if density were uniform: mass 10 over volumes 1 and 3 gives
      // 2.5 and 7.5.
      for (const Collider& c : colliders) masses.push_back(mass * Volume(c) / total);
      btTransform principal;
      btVector3 inertia;
      compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
      // Bullet takes a body's origin as its centre of mass, so the children move into the
      // principal frame. Two equal boxes at x = 0 and 2 have their centre at 1 and end up at -1
      // and 1.
      btTransform toPrincipal = principal.inverse();
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        compound->updateChildTransform(i, toPrincipal * compound->getChildTransform(i), false);
      // The loop passes false to put off the bounds, which are computed once here.
      compound->recalculateLocalAabb();
      out.comPosition = ToVec3(principal.getOrigin());
      out.comRotation = ToQuat(principal.getRotation());
      out.localInertia = ToVec3(inertia);
    }
    out.root = std::move(compound);
  }
  // Empty parts mean a bare shape; a compound already has its inertia from the principal axes.
  if (moving && out.parts.empty()) {
    btVector3 inertia;
    out.root->calculateLocalInertia(mass, inertia);
    out.localInertia = ToVec3(inertia);
  }
  // A plane has no finite extent to measure, so the field keeps its initial value.
  if (colliders[0].type != ColliderType::Plane) {
    btVector3 lo, hi;
    out.root->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    out.smallestHalfExtent = std::min({half.x(), half.y(), half.z()});
  }
  return out;
}

} // namespace Engine
