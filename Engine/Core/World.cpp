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
