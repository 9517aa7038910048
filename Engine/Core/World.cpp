// The world's ownership of its objects: the current world, the loaded scenes,
// objects and templates made and let go. Activation, destruction, scene
// loading and instantiation each have a file of their own (World*.cpp).
#include "Engine/Core/World.h"

#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Core/Transform.h"

#include <stdexcept>
#include <utility>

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
  // The scenes go like an unloaded one. Objects hooks make meanwhile are born
  // due and never woken, so they go in the next round without calls.
  for (int round = 0; round < 4; ++round) {
    bool any = false;
    for (Scene* scene : LoadedScenes())
      if (!scene->RootObjects().empty()) {
        any = true;
        TearDown(nullptr, scene);
      }
    if (!any) break;
  }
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

GameObject* World::CreateObject(std::string name) { return NewObject(std::move(name), m_activeScene.get(), nullptr); }

GameObject* World::CreateTemplate(std::string name) { return NewObject(std::move(name), nullptr, nullptr); }

// A new object at the root of `scene` (none: a template) or under `parent`
// (in its scene). Under a dying parent, or in an unloading scene, it is born
// due to be destroyed and is never woken.
GameObject* World::NewObject(std::string name, Scene* scene, Transform* parent) {
  ++m_structureChanges;
  auto owned = std::unique_ptr<GameObject>(new GameObject());
  GameObject* go = owned.get();
  go->SetName(std::move(name));
  go->m_worldIndex = m_objects.size();
  m_objects.push_back(std::move(owned));
  if (parent) {
    GameObject& p = parent->gameObject();
    go->m_scene = p.m_scene;
    go->m_activeInHierarchy = p.m_activeInHierarchy;
    go->InheritDestroy(p.IsDestroyRequested());
  } else {
    go->m_scene = scene;
    if (scene) {
      scene->AddRoot(*go);
      go->InheritDestroy(scene->m_unloading);
    }
  }
  if (m_copying) m_madeWhileBuilding.emplace_back(go);
  go->m_transform = go->AddComponent<Transform>();
  if (parent) {
    go->m_transform->m_parent = parent;
    parent->m_children.push_back(go->m_transform);
  }
  return go;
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

} // namespace Engine
