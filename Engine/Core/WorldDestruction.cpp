// Destruction at the end of the frame: Destroy marks a subtree or a component
// as due, EndOfFrame tears them down (OnDisable, then OnDestroy, then the
// objects still in the dying tree are freed) and the lists are compacted once
// enough holes build up. What hooks may do meanwhile is written down in
// docs/frame.md ("Changes made during teardown").
#include "Engine/Core/World.h"

#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/Transform.h"

#include <algorithm>

namespace Engine {

namespace {
// Rounds of teardown calls after which hooks that keep moving objects in and
// out of a dying tree are no longer followed.
constexpr int kMaxTeardownRounds = 64;
} // namespace

void World::Destroy(const Ref<GameObject>& object) {
  GameObject* go = object.Get();
  if (!go) {
    Log::Error(object.Token() ? "Destroy was called on the GameObject '" + object.Token()->name +
                                    "', which is already destroyed"
                              : std::string("Destroy was called with an empty GameObject handle"));
    return;
  }
  if (go->m_destroySelf) return;
  go->RequestDestroy();
  SettleDestroyMarks(*go);
  m_pendingDestroyObjects.emplace_back(go);
}

void World::Destroy(const Ref<Component>& component) {
  Component* c = component.Get();
  if (!c) {
    Log::Error(component.Token() ? "Destroy was called on a component of '" + component.Token()->name +
                                       "', which is already destroyed"
                                 : std::string("Destroy was called with an empty component handle"));
    return;
  }
  if (c->m_destroySelf) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("The transform of '" + c->GetName() + "' cannot be destroyed on its own (destroy the object)", c);
    return;
  }
  c->RequestDestroy();
  c->InheritDestroy(c->gameObject().IsDestroyRequested());
  c->RefreshActive();
  m_pendingDestroyComponents.emplace_back(c);
}

// --- destroy flags -------------------------------------------------------------

bool World::InheritedDestroy(const GameObject& go) {
  const Transform* parent = go.m_transform->m_parent;
  return parent ? parent->gameObject().IsDestroyRequested() : go.m_scene && go.m_scene->m_unloading;
}

void World::SettleDestroyMarks(GameObject& go) {
  std::vector<Component*> kept;
  ApplyDestroyMark(go, InheritedDestroy(go), kept);
  WakeKept(kept);
}

// Components of objects that left a dying tree in time run on where they are.
void World::WakeKept(const std::vector<Component*>& kept) {
  if (m_buildingScene) return; // woken with the scene being built
  for (Component* c : kept)
    if (!c->m_gameObject->IsTemplate() && c->m_gameObject->activeInHierarchy() && !c->IsDestroyRequested()) Wake(*c);
}

void World::ApplyDestroyMark(GameObject& go, bool inherited, std::vector<Component*>& kept) {
  if (!go.InheritDestroy(inherited)) return; // the subtree below agrees already
  const bool due = go.IsDestroyRequested();
  for (auto& c : go.m_components) {
    c->InheritDestroy(due);
    c->RefreshActive();
    if (!c->IsDestroyRequested()) {
      c->m_destroyCalled = false;
      if (c->m_awoken) kept.push_back(c.get());
    }
  }
  for (Transform* child : go.m_transform->m_children) ApplyDestroyMark(child->gameObject(), due, kept);
}

// --- teardown ----------------------------------------------------------------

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
  ++m_tearingDown;
  m_routines->StopAll(*c);
  m_routines->CancelAllInvokes(*c);
  DeliverDisable(*c);
  if (c->m_awoken && !c->m_destroyCalled) {
    c->m_destroyCalled = true;
    CallGuarded(c, [&] { c->OnDestroy(); });
  }
  --m_tearingDown;
  m_routines->StopAll(*c); // any its hooks started
  m_routines->CancelAllInvokes(*c);
  RemoveFromLists(*c);
  auto& comps = c->gameObject().m_components;
  comps.erase(std::remove_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == c; }), comps.end());
}

void World::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.m_transform->m_children) CollectTree(child->gameObject(), out);
}

void World::GatherDying(GameObject* root, const Scene* scene) {
  if (m_gatherValid && m_gatheredAt == m_structureChanges) return;
  m_gatherValid = true;
  m_gatheredAt = m_structureChanges;
  m_dyingTree.clear();
  if (root) CollectTree(*root, m_dyingTree);
  else
    for (GameObject* r : scene->RootObjects()) CollectTree(*r, m_dyingTree);
  m_dyingComponents.clear();
  for (GameObject* g : m_dyingTree)
    for (auto& c : g->m_components) m_dyingComponents.push_back(c.get());
}

// The hooks below may move objects out of the tree (they are then no longer
// due and are skipped) or into it (they are met in the next round); nothing
// is freed before the last round, so every pointer gathered stays valid.
void World::DeliverTeardown(bool destroyCalls) {
  for (std::size_t i = 0; i < m_dyingComponents.size(); ++i) {
    Component* c = m_dyingComponents[i];
    if (!c->IsDestroyRequested()) continue;
    if (c->m_enableCalled) {
      m_routines->StopAll(*c);
      m_routines->CancelAllInvokes(*c);
      DeliverDisable(*c);
    }
    if (destroyCalls && c->m_awoken && !c->m_destroyCalled && c->IsDestroyRequested()) {
      c->m_destroyCalled = true;
      CallGuarded(c, [&] { c->OnDestroy(); });
    }
  }
}

void World::TearDown(GameObject* root, Scene* scene) {
  ++m_tearingDown;
  // A scene comes with every call without a root; testing it anyway keeps
  // GCC 12 at -O3 from a -Wnonnull false positive on the inlined root-only call.
  if (!root && scene && !scene->m_unloading) {
    scene->m_unloading = true;
    for (GameObject* r : std::vector<GameObject*>(scene->RootObjects())) SettleDestroyMarks(*r);
  }
  // Every OnDisable of the trees first, then every OnDestroy; each phase
  // repeats while its hooks change the structure (more may have joined).
  m_gatherValid = false;
  int rounds = 0;
  for (bool destroyCalls : {false, true}) {
    std::uint64_t before;
    do {
      before = m_structureChanges;
      GatherDying(root, scene);
      DeliverTeardown(destroyCalls);
    } while (before != m_structureChanges && ++rounds < kMaxTeardownRounds);
    if (rounds == kMaxTeardownRounds) {
      Log::Error("Teardown of '" + (root ? root->GetName() : scene->GetName()) +
                     "' stopped following its hooks: they keep moving objects in and out of it",
                 root);
      break;
    }
  }
  --m_tearingDown;
  FreeTree(root, scene);
}

// No hook runs from here on: what is in the dying trees now is freed, and
// nothing outside keeps a pointer to it.
void World::FreeTree(GameObject* root, Scene* scene) {
  GatherDying(root, scene);
  if (root) root->m_transform->DetachFromParent();
  else {
    scene->m_roots.clear();
    scene->m_holes = 0;
  }
  for (Component* c : m_dyingComponents) {
    m_routines->StopAll(*c);
    m_routines->CancelAllInvokes(*c);
    RemoveFromLists(*c);
  }
  for (GameObject* g : m_dyingTree) Disown(*g);
  m_dyingTree.clear();
  m_dyingComponents.clear();
  m_gatherValid = false;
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

// Destroys may queue more destroys (OnDestroy handlers): drain until empty.
// An object already gone with an earlier one reads as empty; one that left
// its dying tree in time is no longer due and stays.
void World::DrainDestroys() {
  while (!m_pendingDestroyObjects.empty() || !m_pendingDestroyComponents.empty()) {
    m_destroyingComponents.swap(m_pendingDestroyComponents);
    for (const Ref<Component>& ref : m_destroyingComponents)
      if (Component* c = ref.Get(); c && c->GetGameObject()) DestroyComponentNow(c);
    m_destroyingComponents.clear();
    m_destroyingObjects.swap(m_pendingDestroyObjects);
    for (const Ref<GameObject>& ref : m_destroyingObjects)
      if (GameObject* g = ref.Get()) TearDown(g, nullptr);
    m_destroyingObjects.clear();
  }
}

void World::EndOfFrame() {
  DrainDestroys();
  if (m_pendingScene) {
    int index = *m_pendingScene;
    m_pendingScene.reset();
    LoadSceneNow(index);
    DrainDestroys(); // asked for by the old scene's hooks or the new one's build
  }
  CompactLists();
}

} // namespace Engine
