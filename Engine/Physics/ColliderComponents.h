// Collider components: shapes placed on scene objects. Colliders on an object
// with a Rigidbody, or below one, form that body's compound shape; colliders
// with no Rigidbody above them make a static body of their own object.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Physics/PhysicsTypes.h"

namespace Engine {

class ColliderComponent : public Component {
public:
  Vec3 center{};
  float friction = 0.6f;
  float bounciness = 0.0f;

  // The collider in its own object's local frame, unscaled.
  virtual Collider Shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

protected:
  ColliderComponent() = default;
  ColliderComponent(const ColliderComponent&) = default;
};

class BoxCollider final : public ComponentOf<BoxCollider, ColliderComponent> {
public:
  Vec3 size{1, 1, 1};
  Collider Shape() const override { return Collider::Box(size, center); }
};

class SphereCollider final : public ComponentOf<SphereCollider, ColliderComponent> {
public:
  float radius = 0.5f;
  Collider Shape() const override { return Collider::Sphere(radius, center); }
};

// Stands along the local Y axis; `height` is end to end, caps included.
class CapsuleCollider final : public ComponentOf<CapsuleCollider, ColliderComponent> {
public:
  float radius = 0.5f;
  float height = 2.0f;
  Collider Shape() const override { return Collider::Capsule(radius, height, center); }
};

class CylinderCollider final : public ComponentOf<CylinderCollider, ColliderComponent> {
public:
  float radius = 0.5f;
  float height = 2.0f;
  Collider Shape() const override { return Collider::Cylinder(radius, height, center); }
};

// An infinite plane facing the object's local +Y; static only.
class PlaneCollider final : public ComponentOf<PlaneCollider, ColliderComponent> {
public:
  Collider Shape() const override { return Collider::Plane(center); }
};

} // namespace Engine
