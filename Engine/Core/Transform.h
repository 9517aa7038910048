// Transforms: position, rotation and scale relative to a parent, the ordered
// children, and re-parenting that can keep the world placement.
#pragma once
#include "Engine/Core/ChildList.h"
#include "Engine/Core/Component.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector.h"

namespace Engine {

class Scene;

class Transform final : public ComponentOf<Transform> {
public:
  Transform() = default;
  Transform(const Transform& other);

  Transform* parent() const { return m_parent; }
  // Re-parents; with `worldPositionStays` the world placement is kept.
  // Null makes the object a root of its scene.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(m_children.size()); }
  // Throws std::out_of_range for an index outside [0, childCount).
  Transform& GetChild(int index) const;
  int GetSiblingIndex() const;
  Transform& root();
  bool IsChildOf(const Transform& other) const;
  Transform* Find(const std::string& childName) const;

  Vec3 localPosition() const { return m_localPosition; }
  void SetLocalPosition(Vec3 p) { m_localPosition = p; }
  Quat localRotation() const { return m_localRotation; }
  void SetLocalRotation(Quat q) { m_localRotation = q; }
  Vec3 localScale() const { return m_localScale; }
  void SetLocalScale(Vec3 s) { m_localScale = s; }
  Vec3 localEulerAngles() const { return m_localRotation.ToEuler(); }
  void SetLocalEulerAngles(Vec3 degrees) { m_localRotation = Quat::FromEuler(degrees); }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  Vec3 eulerAngles() const { return rotation().ToEuler(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
  // Product of the scales up the chain (rotations ignored).
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 forward() const { return rotation() * Vec3::Forward(); }
  Vec3 up() const { return rotation() * Vec3::Up(); }
  Vec3 right() const { return rotation() * Vec3::Right(); }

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
