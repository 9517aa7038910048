// Transforms: position, rotation and scale relative to a parent, the ordered
// children, and re-parenting that can keep the world placement.
#pragma once
#include "Engine/Core/ChildList.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector.h"

namespace Engine {

class Scene;

// A game object's placement (position, rotation, scale relative to its
// parent) and its place in the hierarchy. Every game object has exactly
// one, made with it (GameObject::transform()); it cannot be added, copied
// apart from its object or destroyed on its own. The world is Y-up and
// left-handed; distances are world units (the physics reads them as
// metres), angles are degrees (Euler angles applied Z first, then X, then
// Y), and a world placement is worked out from the parents on every call,
// so nothing goes stale.
class Transform final : public ComponentOf<Transform> {
public:
  // Made by the world with each object: at the origin, unrotated, scale one.
  Transform() = default;
  // For Instantiate: the original's local placement; parent and children
  // are set by the copy of the tree.
  Transform(const Transform& other);

  // The parent's transform, or null for a root (of a scene, or a template).
  Transform* parent() const { return m_parent; }
  // Re-parents; with `worldPositionStays` the world placement is kept
  // (local values worked out anew), without it the local values are kept.
  // Null makes the object a root of its scene (a template becomes a root of
  // the active scene). The object moves into the parent's scene, and its
  // activity follows the new parent (OnEnable/OnDisable as needed). Refused
  // with one error line naming both objects when `parent` is this object or
  // below it, or is a template while this is a scene object. Callable from
  // hooks, also during teardown (see docs/frame.md).
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // The number of direct children.
  int childCount() const { return static_cast<int>(m_children.size()); }
  // The child at `index`, in the order they were parented. Throws
  // std::out_of_range naming this object for an index outside [0, childCount).
  Transform& GetChild(int index) const;
  // This transform's position among its parent's children (or among the
  // roots of its scene, in the order they became roots); 0 for a template root.
  int GetSiblingIndex() const;
  // The top of this transform's hierarchy (itself when it has no parent).
  Transform& root();
  // True when `other` is this transform or one of its ancestors.
  bool IsChildOf(const Transform& other) const;
  // The first direct child (not grandchild) whose object is named
  // `childName`, or null.
  Transform* Find(const std::string& childName) const;

  // Position relative to the parent, in the parent's (scaled, rotated) space.
  Vec3 localPosition() const { return m_localPosition; }
  // Sets the position relative to the parent; takes effect at once.
  void SetLocalPosition(Vec3 p) { m_localPosition = p; }
  // Rotation relative to the parent.
  Quat localRotation() const { return m_localRotation; }
  // Sets the rotation relative to the parent; `q` should be a unit quaternion.
  void SetLocalRotation(Quat q) { m_localRotation = q; }
  // Scale along the object's own axes, relative to the parent (one: none).
  Vec3 localScale() const { return m_localScale; }
  // Sets the local scale; a zero component flattens the object (points in
  // it map back to 0 along that axis).
  void SetLocalScale(Vec3 s) { m_localScale = s; }
  // The local rotation as Euler angles in degrees, each in [0, 360).
  Vec3 localEulerAngles() const { return m_localRotation.ToEuler(); }
  // Sets the local rotation from Euler angles in degrees.
  void SetLocalEulerAngles(Vec3 degrees) { m_localRotation = Quat::FromEuler(degrees); }

  // Position in world space.
  Vec3 position() const;
  // Places the object at `world` in world space (the local position is worked out).
  void SetPosition(Vec3 world);
  // Rotation in world space.
  Quat rotation() const;
  // Sets the rotation in world space (the local rotation is worked out).
  void SetRotation(Quat world);
  // The world rotation as Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const { return rotation().ToEuler(); }
  // Sets the world rotation from Euler angles in degrees.
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
  // Product of the scales up the chain (rotations ignored).
  Vec3 lossyScale() const;

  // A point in this object's local space, in world space (scale, rotation
  // and position of this transform and its parents applied).
  Vec3 TransformPoint(Vec3 local) const;
  // A world-space point in this object's local space; along an axis scaled
  // by zero the result is 0.
  Vec3 InverseTransformPoint(Vec3 world) const;
  // A direction in local space, in world space: rotated only (length kept).
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  // The object's +Z axis in world space (unit length).
  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  // The object's +Y axis in world space (unit length).
  Vec3 up() const { return rotation() * Vec3::Up(); }
  // The object's +X axis in world space (unit length).
  Vec3 right() const { return rotation() * Vec3::Right(); }

  // Nothing to remap: the copied tree sets parent and children itself.
  void RemapReferences(const CloneMap& map) override;

private:
  friend class World;
  void DetachFromParent();
  // Puts this object and every object below it into `scene`.
  void MoveTreeToScene(Scene* scene);

  Transform* m_parent = nullptr;
  ChildList m_children;
  Vec3 m_localPosition{};
  Quat m_localRotation = Quat::Identity();
  Vec3 m_localScale = Vec3::One();
};

} // namespace Engine
