// Instantiation: a copy of an object tree, its components cloned and their
// references into the tree remapped, woken once the whole copy exists. A
// throw while copying undoes the copy before it reaches the caller.
#include "Engine/Core/World.h"

#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/Transform.h"

#include <string>
#include <vector>

namespace Engine {

namespace {
struct Original {
  const GameObject* object;
  std::size_t parent; // index of its parent's entry; the first entry has none
};

// The tree as it is before anything is made: a copy placed inside the
// original tree is never copied again.
void Snapshot(const GameObject& go, std::size_t parent, std::vector<Original>& out) {
  const std::size_t self = out.size();
  out.push_back({&go, parent});
  const Transform& t = go.transform();
  for (int i = 0; i < t.childCount(); ++i) Snapshot(t.GetChild(i).gameObject(), self, out);
}
} // namespace

void World::CopyTree(const GameObject& original, Transform* parent, CloneMap& map,
                     std::vector<GameObject*>& created) {
  std::vector<Original> originals;
  Snapshot(original, 0, originals);
  for (std::size_t i = 0; i < originals.size(); ++i) {
    const GameObject& from = *originals[i].object;
    Transform* under = i == 0 ? parent : created[originals[i].parent]->m_transform;
    GameObject* copy = NewObject(from.GetName(), m_activeScene.get(), under);
    created.push_back(copy);
    copy->m_layer = from.m_layer;
    copy->m_activeSelf = from.m_activeSelf;
    map.Add(&from, copy);
    map.Add(from.m_transform, copy->m_transform);
    Transform& t = *copy->m_transform;
    t.m_localPosition = from.m_transform->m_localPosition;
    t.m_localRotation = from.m_transform->m_localRotation;
    t.m_localScale = from.m_transform->m_localScale;
    for (std::size_t k = 0; k < from.m_components.size(); ++k) {
      const Component* c = from.m_components[k].get();
      if (c == from.m_transform || c->IsDestroyRequested()) continue;
      auto clone = c->Clone();
      map.Add(c, clone.get());
      copy->AttachComponent(std::move(clone), c->m_callbacks);
    }
  }
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  const bool wasBuilding = m_buildingScene;
  m_buildingScene = true; // no lifecycle calls until the whole copy exists
  ++m_copying;
  const std::size_t madeBefore = m_madeWhileBuilding.size();
  CloneMap map;
  std::vector<GameObject*> created;
  try {
    CopyTree(original, parent, map, created);
    for (GameObject* g : created)
      for (std::size_t k = 0; k < g->m_components.size(); ++k) g->m_components[k]->RemapReferences(map);
  } catch (...) {
    // Everything made since the call (the copy, and what its copy
    // constructors made) goes again, unseen by any hook.
    std::vector<GameObject*> made;
    for (std::size_t i = madeBefore; i < m_madeWhileBuilding.size(); ++i)
      if (GameObject* g = m_madeWhileBuilding[i].Get()) made.push_back(g);
    m_madeWhileBuilding.resize(madeBefore);
    --m_copying;
    m_buildingScene = wasBuilding;
    FreeUnwoken(made);
    throw;
  }
  --m_copying;
  m_buildingScene = wasBuilding;
  GameObject* root = created.front();
  root->SetName(original.GetName() + "(Clone)");
  const bool parentActive = !parent || parent->gameObject().activeInHierarchy();
  for (GameObject* g : created) {
    Transform* p = g->m_transform->parent();
    g->m_activeInHierarchy = g->m_activeSelf && (g == root ? parentActive : p->gameObject().m_activeInHierarchy);
    for (auto& c : g->m_components) c->RefreshActive();
  }
  if (m_buildingScene || root->IsTemplate()) {
    if (m_copying == 0) m_madeWhileBuilding.clear();
    return root;
  }
  // Objects the copy constructors made wake with the copy.
  std::vector<Ref<GameObject>> made(m_madeWhileBuilding.begin() + static_cast<std::ptrdiff_t>(madeBefore),
                                    m_madeWhileBuilding.end());
  m_madeWhileBuilding.resize(madeBefore);
  WakeTree(*root);
  for (const Ref<GameObject>& ref : made)
    if (GameObject* g = ref.Get(); g && !g->IsTemplate() && !g->m_transform->parent()) WakeTree(*g);
  return root;
}

// The objects (and anything below them) leave without a call: they were
// never woken. Objects from outside that a copy constructor moved under
// them are put back at the root of their scene first.
void World::FreeUnwoken(std::vector<GameObject*>& objects) {
  for (GameObject* g : objects) g->m_destroySelf = true; // marks the set
  for (GameObject* g : objects)
    for (Transform* child : std::vector<Transform*>(g->m_transform->m_children.begin(), g->m_transform->m_children.end()))
      if (!child->gameObject().m_destroySelf) child->SetParent(nullptr);
  std::vector<GameObject*> tops; // each freed with everything below it
  for (GameObject* g : objects)
    if (Transform* p = g->m_transform->parent(); !p || !p->gameObject().m_destroySelf) tops.push_back(g);
  // A copy undone inside a teardown hook must not disturb that teardown's scratch.
  std::vector<GameObject*> tree;
  std::vector<Component*> components;
  tree.swap(m_dyingTree);
  components.swap(m_dyingComponents);
  for (GameObject* g : tops) FreeTree(g, nullptr);
  tree.swap(m_dyingTree);
  components.swap(m_dyingComponents);
}

} // namespace Engine
