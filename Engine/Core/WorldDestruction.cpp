// Destruction at the end of the frame: Destroy marks a subtree or a component,
// EndOfFrame runs OnDisable and OnDestroy, takes them out of the lists and
// lets the objects go; the lists are compacted once enough holes build up.
#include "Engine/Core/World.h"

#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/Transform.h"

#include <algorithm>

namespace Engine {

void World::Destroy(const Ref<GameObject>& object) {
  GameObject* go = object.Get();
  if (!go) {
    Log::Error("Destroy was called on a null or already destroyed object");
    return;
  }
  if (go->IsDestroyRequested()) return;
  std::vector<GameObject*> tree;
  CollectTree(*go, tree);
  for (GameObject* g : tree) {
    g->MarkDestroyRequested();
    for (auto& c : g->m_components) {
      c->MarkDestroyRequested();
      c->RefreshActive();
    }
  }
  m_pendingDestroyObjects.emplace_back(go);
}

void World::Destroy(const Ref<Component>& component) {
  Component* c = component.Get();
  if (!c) {
    Log::Error("Destroy was called on a null or already destroyed component");
    return;
  }
  if (c->IsDestroyRequested()) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("Destroying the transform component is not allowed", c);
    return;
  }
  c->MarkDestroyRequested();
  c->RefreshActive();
  m_pendingDestroyComponents.emplace_back(c);
}

void World::RemoveFromLists(Component& c) {
  for (int kind = 0; kind < kListCount; ++kind) {
    std::uint32_t& index = c.m_listIndex[kind];
    if (index == Component::kNotListed) continue;
    m_lists[kind][index] = nullptr;
    index = Component::kNotListed;
  }
  ++m_holes;
}

void World::DestroyComponentNow(Component* c) {
  m_routines->StopAll(*c);
  m_routines->CancelAllInvokes(*c);
  DeliverDisable(*c);
  if (c->m_awoken) CallGuarded(c, [&] { c->OnDestroy(); });
  RemoveFromLists(*c);
  auto& comps = c->gameObject().m_components;
  comps.erase(std::remove_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; }), comps.end());
}

void World::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.m_transform->m_children) CollectTree(child->gameObject(), out);
}

void World::DestroyNow(GameObject* go) {
  std::vector<GameObject*> tree;
  CollectTree(*go, tree);
  for (GameObject* g : tree) {
    g->MarkDestroyRequested();
    for (auto& c : g->m_components) {
      c->MarkDestroyRequested();
      c->RefreshActive();
      m_routines->StopAll(*c);
      m_routines->CancelAllInvokes(*c);
      DeliverDisable(*c);
    }
  }
  for (GameObject* g : tree)
    for (auto& c : g->m_components) {
      c->MarkDestroyRequested();
      if (c->m_awoken) CallGuarded(c.get(), [&] { c->OnDestroy(); });
      RemoveFromLists(*c);
    }
  go->m_transform->DetachFromParent();
  for (GameObject* g : tree) Disown(*g);
}

void World::CompactList(ListKind kind) {
  auto& list = m_lists[kind];
  std::size_t kept = 0;
  for (Component* c : list) {
    if (!c) continue;
    c->m_listIndex[kind] = static_cast<std::uint32_t>(kept);
    list[kept++] = c;
  }
  list.resize(kept);
}

// Once a quarter of the entries are holes, so that a frame with one destroy
// costs no walk over every list.
void World::CompactLists() {
  if (m_holes == 0 || m_holes * 4 <= m_lists[kRegistry].size()) return;
  for (int kind = 0; kind < kListCount; ++kind) CompactList(static_cast<ListKind>(kind));
  m_holes = 0;
}

void World::EndOfFrame() {
  // Destroys may queue more destroys (OnDestroy handlers): drain until empty.
  // An object already gone with an earlier one reads as empty.
  while (!m_pendingDestroyObjects.empty() || !m_pendingDestroyComponents.empty()) {
    m_destroyingComponents.swap(m_pendingDestroyComponents);
    for (const Ref<Component>& ref : m_destroyingComponents)
      if (Component* c = ref.Get(); c && c->GetGameObject() && !c->gameObject().IsDestroyRequested())
        DestroyComponentNow(c);
    m_destroyingComponents.clear();
    m_destroyingObjects.swap(m_pendingDestroyObjects);
    for (const Ref<GameObject>& ref : m_destroyingObjects)
      if (GameObject* g = ref.Get()) DestroyNow(g);
    m_destroyingObjects.clear();
  }
  if (m_pendingScene) {
    int index = *m_pendingScene;
    m_pendingScene.reset();
    LoadSceneNow(index);
  }
  CompactLists();
}

} // namespace Engine
