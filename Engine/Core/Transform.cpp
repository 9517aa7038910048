// Transform hierarchy and the local/world conversions.
#include "Engine/Core/Transform.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

// Stores each placement as local values and works out world values by walking up the parents, so
// moving a parent needs no update below it. A link is held on both sides, as the child's parent
// pointer and the parent's child list, while scene roots sit in their Scene's list. SetParent
// changes these together through DetachFromParent and MoveTreeToScene. Copying takes over the
// local placement but no parent or children.
Transform::Transform(const Transform& other)
    : ComponentOf<Transform>(other), m_localPosition(other.m_localPosition),
      m_localRotation(other.m_localRotation), m_localScale(other.m_localScale) {}

void Transform::RemapReferences(const CloneMap&) {}

Transform& Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount())
    throw std::out_of_range("Transform '" + GetName() + "' has no child " + std::to_string(index) + " (it has " +
                            std::to_string(childCount()) + ")");
  return *m_children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (m_parent) return static_cast<int>(m_parent->m_children.IndexOf(this));
  if (Scene* scene = gameObject().GetScene()) {
    // With roots A, B and C, removing B leaves C in slot 2 until the squeeze moves it to 1.
    scene->RootObjects(); // squeezed: the slot is the position
    return static_cast<int>(gameObject().m_rootIndex);
  }
  return 0;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->m_parent) t = t->m_parent;
  return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
  // The walk starts at this transform itself, which lets SetParent refuse both itself and its
  // descendants with one test.
  for (const Transform* t = this; t; t = t->m_parent)
    if (t == &other) return true;
  return false;
}

Transform* Transform::Find(const std::string& childName) const {
  for (Transform* c : m_children)
    if (c->gameObject().GetName() == childName) return c;
  return nullptr;
}

// Leaves the object's m_scene as it was; SetParent reads it afterwards to choose the scene for a
// new root.
void Transform::DetachFromParent() {
  if (m_parent) {
    m_parent->m_children.Erase(this);
    m_parent = nullptr;
  } else if (Scene* scene = gameObject().GetScene()) {
    scene->RemoveRoot(gameObject());
  }
}

void Transform::MoveTreeToScene(Scene* scene) {
  gameObject().m_scene = scene;
  for (Transform* child : m_children) child->MoveTreeToScene(scene);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Cannot make '" + GetName() + "' a child of '" + parent->GetName() + "', which is '" + GetName() +
                   "' itself or below it",
               this);
    return;
  }
  GameObject& go = gameObject();
  // Read before the move changes the scene, since OnParentChanged is told the earlier state.
  const bool wasTemplate = go.IsTemplate();
  if (parent && parent->gameObject().IsTemplate() && !wasTemplate) {
    Log::Error("Cannot make the scene object '" + GetName() + "' a child of the template '" + parent->GetName() +
                   "' (an object outside every scene)",
               this);
    return;
  }
  // The world placement is worked out only when it is kept.
  const Vec3 worldPos = worldPositionStays ? position() : Vec3{};
  const Quat worldRot = worldPositionStays ? rotation() : Quat::Identity();
  const Vec3 worldScale = worldPositionStays ? lossyScale() : Vec3::One();
  // Clears m_parent, so the world values above have to be taken first.
  DetachFromParent();
  if (parent) {
    m_parent = parent;
    parent->m_children.push_back(this);
    MoveTreeToScene(parent->gameObject().m_scene);
  } else if (World::HasCurrent()) {
    // An object with a scene stays in it; one without goes to the active scene.
    Scene* scene = go.m_scene ? go.m_scene : World::Current().ActiveScene();
    MoveTreeToScene(scene);
    if (scene) scene->AddRoot(go);
  }
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
    // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's scale is 0
    // no quotient exists, and the world value is kept.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    m_localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                    div(worldScale.z, parentScale.z)};
  }
  // Comes last, so that the links, scene and placement are settled when the world reacts.
  if (World::HasCurrent()) World::Current().OnParentChanged(go, wasTemplate);
}

Vec3 Transform::position() const { return m_parent ? m_parent->TransformPoint(m_localPosition) : m_localPosition; }

void Transform::SetPosition(Vec3 world) {
  m_localPosition = m_parent ? m_parent->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const { return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation; }

void Transform::SetRotation(Quat world) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  m_localRotation = m_parent ? Inverse(m_parent->rotation()) * world : world;
}

Vec3 Transform::lossyScale() const {
  return m_parent ? Scale(m_parent->lossyScale(), m_localScale) : m_localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  // Scale, then rotation, then position: unrotated, with scale 2 and position 5, a local x of 1
  // becomes 7 in the parent's space.
  Vec3 p = m_localRotation * Scale(m_localScale, local) + m_localPosition;
  return m_parent ? m_parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  // Undoes TransformPoint in reverse, starting with the topmost parent: 7 less position 5 is 2,
  // and divided by scale 2 is 1 again.
  Vec3 p = m_parent ? m_parent->InverseTransformPoint(world) : world;
  Vec3 r = Inverse(m_localRotation) * (p - m_localPosition);
  auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {div(r.x, m_localScale.x), div(r.y, m_localScale.y), div(r.z, m_localScale.z)};
}

} // namespace Engine
