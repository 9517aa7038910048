// Instantiation: a copy of an object tree, its components cloned and their
// references into the tree remapped, woken once the whole copy exists.
#include "Engine/Core/World.h"

#include "Engine/Core/Transform.h"

#include <string>
#include <vector>

namespace Engine {

// Copies an object tree in separate passes, so that user callbacks see only a finished copy.
// CopyTree clones objects and components depth-first and records each original with its copy in
// the map; Instantiate then remaps references, settles the active flags and wakes the root. The
// order matters: remapping needs the complete map, and waking needs the flags.
GameObject* World::CopyTree(const GameObject& original, Transform* parent, CloneMap& map,
                            std::vector<GameObject*>& created) {
  GameObject* copy = CreateObject(original.GetName());
  created.push_back(copy);
  copy->m_layer = original.m_layer;
  copy->m_activeSelf = original.m_activeSelf;
  map.Add(&original, copy);
  map.Add(original.m_transform, copy->m_transform);
  Transform& t = *copy->m_transform;
  t.m_localPosition = original.m_transform->m_localPosition;
  t.m_localRotation = original.m_transform->m_localRotation;
  t.m_localScale = original.m_transform->m_localScale;
  if (parent) {
    auto& roots = m_activeScene->m_roots; // the copy was made the last root
    if (!roots.empty() && roots.back() == copy) roots.pop_back();
    else t.DetachFromParent();
    t.m_parent = parent;
    parent->m_children.push_back(&t);
    copy->m_scene = parent->gameObject().m_scene;
  }
  for (auto& c : original.m_components) {
    // CreateObject already gave the copy a transform, whose fields are set by hand above; cloning
    // it would add a second one.
    if (c.get() == original.m_transform || c->IsDestroyRequested()) continue;
    auto clone = c->Clone();
    // Taken before the move below, which leaves the clone pointer empty.
    Component* raw = clone.get();
    map.Add(c.get(), raw);
    copy->AttachComponent(std::move(clone), c->m_callbacks);
  }
  for (Transform* child : original.m_transform->m_children) CopyTree(child->gameObject(), &t, map, created);
  return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  const bool wasBuilding = m_buildingScene;
  m_buildingScene = true; // no lifecycle calls until the whole copy exists
  CloneMap map;
  std::vector<GameObject*> created;
  GameObject* root = CopyTree(original, parent, map, created);
  root->SetName(original.GetName() + "(Clone)");
  // Runs after the whole tree is copied, since a component may refer to an object that comes later
  // in the walk.
  for (GameObject* g : created)
    for (auto& c : g->m_components) c->RemapReferences(map);
  // Restored, not cleared: inside a scene build the flag stays set and the wake is left to that
  // build.
  m_buildingScene = wasBuilding;
  const bool parentActive = !parent || parent->gameObject().activeInHierarchy();
  // Parents come before children in this list, so the parent's flag is final when read. Under an
  // active root, a child switched off gets false, and so does its own child even if that one is
  // switched on.
  for (GameObject* g : created) {
    Transform* p = g->m_transform->parent();
    g->m_activeInHierarchy = g->m_activeSelf && (g == root ? parentActive : p->gameObject().m_activeInHierarchy);
    for (auto& c : g->m_components) c->RefreshActive();
  }
  if (!m_buildingScene) WakeTree(*root);
  return root;
}

} // namespace Engine
