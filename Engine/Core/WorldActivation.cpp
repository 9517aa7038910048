// The world's activation and its lifecycle calls: components registered in
// the per-hook lists, Awake and OnEnable on waking, OnDisable, the active flag
// carried down the hierarchy, and Start before a component's first frame.
#include "Engine/Core/World.h"

#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/Transform.h"

namespace Engine {

// Drives components through Awake, OnEnable, Start and OnDisable by way of shared index-linked
// lists. Registration files a component under the hooks it uses and wakes it if its object is
// active; enabling queues it for Start, and RunPendingStarts drains that queue. An activation
// change first settles the flags of the whole subtree, then runs the callbacks from what it
// collected. While m_buildingScene is set no wake happens, so whoever sets it must call WakeTree
// afterwards. A component's stored index must match its slot, because removal nulls that slot
// without searching.
void World::Append(ListKind kind, Component& c) {
  auto& list = m_lists[kind];
  c.m_listIndex[kind] = static_cast<std::uint32_t>(list.size());
  list.push_back(&c);
}

void World::Enlist(Component& c) {
  Append(kRegistry, c);
  const auto mask = c.m_callbacks;
  if (mask & kCallsUpdate) Append(kUpdateList, c);
  if (mask & kCallsFixedUpdate) Append(kFixedUpdateList, c);
  if (mask & kCallsLateUpdate) Append(kLateUpdateList, c);
  if (mask & kCallsOnGUI) Append(kGuiList, c);
}

void World::RegisterComponent(Component& c) {
  ++m_structureChanges;
  Enlist(c);
  if (!m_buildingScene && c.gameObject().activeInHierarchy()) Wake(c);
}

void World::OnParentChanged(GameObject& go, bool wasTemplate) {
  ++m_structureChanges;
  if (go.IsTemplate()) {
    SettleDestroyMarks(go); // under a template due to be destroyed, it goes with it
    return;
  }
  if (!wasTemplate) {
    // Whether it is due first, so the hooks of an activation change see it.
    std::vector<Component*> kept;
    ApplyDestroyMark(go, InheritedDestroy(go), kept);
    // A scene object's subtree is settled: only a change of its own state
    // (from the new parent's) can change anything below it.
    Transform* parent = go.m_transform->parent();
    const bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    if ((parentActive && go.activeSelf()) != go.activeInHierarchy()) OnActiveChanged(go);
    WakeKept(kept);
    return;
  }
  // A template brought into a scene becomes a scene object: its components
  // join the lists and it wakes like one just made there.
  std::vector<GameObject*> tree;
  CollectTree(go, tree);
  for (GameObject* g : tree)
    for (auto& c : g->m_components)
      if (c->m_listIndex[kRegistry] == Component::kNotListed) Enlist(*c);
  SettleDestroyMarks(go);
  Transform* parent = go.m_transform->parent();
  std::vector<Component*> on, off;
  UpdateHierarchyActive(go, !parent || parent->gameObject().activeInHierarchy(), on, off);
  if (!m_buildingScene) WakeTree(go);
}

void World::Wake(Component& c) {
  if (c.IsDestroyRequested()) return;
  // The flag is set before the call, so an Awake that toggles its own object cannot run Awake a
  // second time.
  if (!c.m_awoken) {
    c.m_awoken = true;
    CallGuarded(&c, [&] { c.Awake(); });
  }
  // Read after Awake, which may have disabled the component or deactivated its object; OnEnable is
  // then held back.
  if (c.m_enabled && c.gameObject().activeInHierarchy()) DeliverEnable(c);
}

void World::DeliverEnable(Component& c) {
  if (c.m_enableCalled || c.IsDestroyRequested()) return;
  // Set before the callback so that OnEnable and OnDisable stay paired: a component that disables
  // itself inside OnEnable still gets its OnDisable.
  c.m_enableCalled = true;
  CallGuarded(&c, [&] { c.OnEnable(); });
  // A component disabled before its Start keeps its place in the queue, so enabling it again must
  // not append it twice.
  if (!c.m_started && c.m_listIndex[kPendingStart] == Component::kNotListed) Append(kPendingStart, c);
}

void World::DeliverDisable(Component& c) {
  if (!c.m_enableCalled) return;
  c.m_enableCalled = false;
  CallGuarded(&c, [&] { c.OnDisable(); });
}

void World::OnComponentEnabledChanged(Component& c) {
  // Before Awake a toggle only changes the flag; Wake reads it later and delivers OnEnable then.
  if (!c.gameObject().activeInHierarchy() || !c.m_awoken) return;
  if (c.m_enabled) DeliverEnable(c);
  else DeliverDisable(c);
}

void World::UpdateHierarchyActive(GameObject& go, bool parentActive, std::vector<Component*>& toEnable,
                                  std::vector<Component*>& toDisable) {
  const bool now = parentActive && go.m_activeSelf;
  if (now != go.m_activeInHierarchy) {
    go.m_activeInHierarchy = now;
    for (auto& c : go.m_components) {
      c->RefreshActive();
      (now ? toEnable : toDisable).push_back(c.get());
    }
  }
  // The walk goes on below an unchanged object too, because flags deeper down may be stale after a
  // scene build.
  for (Transform* child : go.m_transform->m_children) UpdateHierarchyActive(child->gameObject(), now, toEnable, toDisable);
}

void World::OnActiveChanged(GameObject& go) {
  if (go.IsTemplate()) return;
  Transform* parent = go.m_transform->parent();
  const bool parentActive = !parent || parent->gameObject().activeInHierarchy();
  // The scratch lists are stacks: a callback below may change activation
  // again, pushing past this call's range and truncating back before returning.
  const std::size_t enableFrom = m_toEnable.size(), disableFrom = m_toDisable.size();
  UpdateHierarchyActive(go, parentActive, m_toEnable, m_toDisable);
  const std::size_t enableTo = m_toEnable.size(), disableTo = m_toDisable.size();
  for (std::size_t i = disableFrom; i < disableTo; ++i) {
    Component* c = m_toDisable[i];
    if (c->gameObject().activeInHierarchy()) continue; // active again (an earlier OnDisable)
    m_routines->StopAll(*c);
    DeliverDisable(*c);
  }
  if (!m_buildingScene)
    for (std::size_t i = enableFrom; i < enableTo; ++i)
      if (Component* c = m_toEnable[i]; c->gameObject().activeInHierarchy()) Wake(*c);
  m_toEnable.resize(enableFrom);
  m_toDisable.resize(disableFrom);
}

void World::RunPendingStarts() {
  auto& pending = m_lists[kPendingStart];
  // The size is read on each pass, so components queued by a Start are reached in the same run.
  // Inactive ones are skipped and stay queued.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    Component* c = pending[i];
    if (!c || c->m_started || !c->IsActiveAndEnabled()) continue;
    c->m_started = true;
    pending[i] = nullptr;
    c->m_listIndex[kPendingStart] = Component::kNotListed;
    CallGuarded(c, [&] { c->Start(); });
  }
  CompactList(kPendingStart);
}

std::vector<Component*> World::AllComponents() const {
  const auto& registry = m_lists[kRegistry];
  std::vector<Component*> out;
  out.reserve(registry.size());
  for (Component* c : registry)
    if (c && !c->IsDestroyRequested()) out.push_back(c);
  return out;
}

void World::WakeTree(GameObject& go) {
  if (go.IsDestroyRequested() || !go.activeInHierarchy()) return;
  // Indexed because Awake may add components and move the array; the children are copied below
  // because callbacks may reparent them.
  for (std::size_t i = 0; i < go.m_components.size(); ++i) Wake(*go.m_components[i]);
  auto children = go.m_transform->m_children;
  for (Transform* child : children) WakeTree(child->gameObject());
}

} // namespace Engine
