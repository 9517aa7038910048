// Object ownership, activation and its lifecycle calls, destruction at the end
// of the frame, scene loading and instantiation.
#include "Engine/Core/World.h"

#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/Transform.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {

namespace {
World* g_current = nullptr;
} // namespace

World::World()
    : m_activeScene(std::make_unique<Scene>("Untitled", -1)),
      m_persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      m_routines(std::make_unique<RoutineScheduler>()), m_previous(g_current) {
  g_current = this;
  for (auto& list : m_lists) list.reserve(1024);
  for (auto* list : {&m_pendingDestroyObjects, &m_destroyingObjects}) list->reserve(64);
  for (auto* list : {&m_pendingDestroyComponents, &m_destroyingComponents}) list->reserve(64);
  m_toEnable.reserve(64);
  m_toDisable.reserve(64);
}

World::~World() {
  std::vector<GameObject*> roots;
  for (Scene* scene : LoadedScenes()) {
    roots.insert(roots.end(), scene->m_roots.begin(), scene->m_roots.end());
    scene->m_roots.clear(); // all go: none is looked for in the list
  }
  for (GameObject* r : roots) DestroyNow(r);
  m_routines.reset();
  m_objects.clear();
  g_current = m_previous;
}

World& World::Current() {
  if (!g_current) throw std::logic_error("No engine world exists: create an Engine::Runner or Engine::World first");
  return *g_current;
}
bool World::HasCurrent() { return g_current != nullptr; }

std::vector<Scene*> World::LoadedScenes() const { return {m_activeScene.get(), m_persistent.get()}; }

// --- objects ---------------------------------------------------------------

GameObject* World::CreateObject(std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->SetName(std::move(name));
  go->m_scene = m_activeScene.get();
  go->m_worldIndex = m_objects.size();
  m_objects.push_back(std::move(owned));
  m_activeScene->m_roots.push_back(go);
  go->m_transform = go->AddComponent<Transform>();
  go->m_everActive = true;
  return go;
}

GameObject* World::CreateTemplate(std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->SetName(std::move(name));
  go->m_scene = nullptr;
  go->m_worldIndex = m_objects.size();
  m_objects.push_back(std::move(owned));
  go->m_transform = go->AddComponent<Transform>();
  return go;
}

void World::Append(ListKind kind, Component& c) {
  auto& list = m_lists[kind];
  c.m_listIndex[kind] = static_cast<std::uint32_t>(list.size());
  list.push_back(&c);
}

void World::RegisterComponent(Component& c) {
  Append(kRegistry, c);
  const auto mask = c.m_callbacks;
  if (mask & kCallsUpdate) Append(kUpdateList, c);
  if (mask & kCallsFixedUpdate) Append(kFixedUpdateList, c);
  if (mask & kCallsLateUpdate) Append(kLateUpdateList, c);
  if (mask & kCallsOnGUI) Append(kGuiList, c);
  if (!m_buildingScene && c.gameObject().activeInHierarchy()) Wake(c);
}

void World::Wake(Component& c) {
  if (c.IsDestroyRequested()) return;
  if (!c.m_awoken) {
    c.m_awoken = true;
    CallGuarded(&c, [&] { c.Awake(); });
  }
  if (c.m_enabled && c.gameObject().activeInHierarchy()) DeliverEnable(c);
}

void World::DeliverEnable(Component& c) {
  if (c.m_enableCalled || c.IsDestroyRequested()) return;
  c.m_enableCalled = true;
  CallGuarded(&c, [&] { c.OnEnable(); });
  if (!c.m_started && c.m_listIndex[kPendingStart] == Component::kNotListed) Append(kPendingStart, c);
}

void World::DeliverDisable(Component& c) {
  if (!c.m_enableCalled) return;
  c.m_enableCalled = false;
  CallGuarded(&c, [&] { c.OnDisable(); });
}

void World::OnComponentEnabledChanged(Component& c) {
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
  for (std::size_t i = 0; i < pending.size(); ++i) {
    Component* c = pending[i];
    if (!c || c->m_started || !c->IsActiveAndEnabled()) continue;
    c->m_started = true;
    CallGuarded(c, [&] { c->Start(); });
  }
  for (Component* c : pending)
    if (c && c->m_started) pending[c->m_listIndex[kPendingStart]] = nullptr, c->m_listIndex[kPendingStart] = Component::kNotListed;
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

// --- destruction -----------------------------------------------------------

void World::Destroy(const Ref<GameObject>& object) {
  GameObject* go = object.Get();
  if (!go) {
    Log::Error("Destroy was called on a null or already destroyed object");
    return;
  }
  if (go->IsDestroyRequested()) return;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->MarkDestroyRequested();
    for (auto& c : g->m_components) {
      c->MarkDestroyRequested();
      c->RefreshActive();
    }
    for (Transform* child : g->m_transform->m_children) stack.push_back(&child->gameObject());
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

// Swap-and-pop: the owned objects are kept in no particular order.
void World::Disown(GameObject& g) {
  const std::size_t index = g.m_worldIndex;
  if (index >= m_objects.size() || m_objects[index].get() != &g) return;
  if (index + 1 != m_objects.size()) {
    std::swap(m_objects[index], m_objects.back());
    m_objects[index]->m_worldIndex = index;
  }
  m_objects.pop_back();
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

void World::DestroyNow(GameObject* go) {
  std::vector<GameObject*> tree;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    tree.push_back(g);
    for (auto it = g->m_transform->m_children.rbegin(); it != g->m_transform->m_children.rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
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

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go || go->IsTemplate()) return;
  if (go->m_transform->parent()) {
    Log::Warning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.", go);
    return;
  }
  if (go->m_scene == m_persistent.get()) return;
  go->m_transform->DetachFromParent();
  m_persistent->m_roots.push_back(go);
  go->m_transform->MoveTreeToScene(m_persistent.get());
}

// --- scenes ----------------------------------------------------------------

void World::SetBuildList(std::vector<SceneEntry> scenes) { m_buildList = std::move(scenes); }

void World::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not in the build list");
    return;
  }
  m_pendingScene = buildIndex;
}

void World::LoadSceneNow(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded because it is not in the build list");
    return;
  }
  auto roots = std::move(m_activeScene->m_roots);
  m_activeScene->m_roots.clear(); // all go: none is looked for in the list
  for (GameObject* r : roots) DestroyNow(r);
  CompactLists();
  m_activeScene = std::make_unique<Scene>(m_buildList[static_cast<std::size_t>(buildIndex)].name, buildIndex);
  BuildScene(buildIndex);
}

void World::BuildScene(int buildIndex) {
  m_buildingScene = true;
  CallGuarded(nullptr, [&] { m_buildList[static_cast<std::size_t>(buildIndex)].build(*m_activeScene); });
  m_buildingScene = false;
  // Objects made while building (some may have moved to the persistent scene)
  // wake now; objects that were awake already are left as they are.
  auto roots = m_activeScene->m_roots;
  roots.insert(roots.end(), m_persistent->m_roots.begin(), m_persistent->m_roots.end());
  for (GameObject* r : roots) {
    // Activation may have changed while building: settle the cached flags.
    std::vector<Component*> on, off;
    UpdateHierarchyActive(*r, true, on, off);
    WakeTree(*r);
  }
}

void World::WakeTree(GameObject& go) {
  if (go.IsDestroyRequested() || !go.activeInHierarchy()) return;
  for (std::size_t i = 0; i < go.m_components.size(); ++i) Wake(*go.m_components[i]);
  auto children = go.m_transform->m_children;
  for (Transform* child : children) WakeTree(child->gameObject());
}

// --- instantiate -----------------------------------------------------------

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
    if (c.get() == original.m_transform || c->IsDestroyRequested()) continue;
    auto clone = c->Clone();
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
  for (GameObject* g : created)
    for (auto& c : g->m_components) c->RemapReferences(map);
  m_buildingScene = wasBuilding;
  const bool parentActive = !parent || parent->gameObject().activeInHierarchy();
  for (GameObject* g : created) {
    Transform* p = g->m_transform->parent();
    g->m_activeInHierarchy = g->m_activeSelf && (g == root ? parentActive : p->gameObject().m_activeInHierarchy);
    for (auto& c : g->m_components) c->RefreshActive();
  }
  if (!m_buildingScene) WakeTree(*root);
  return root;
}

} // namespace Engine
