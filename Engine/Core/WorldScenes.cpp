// Scene loading: the build list, a load at the end of the frame (the active
// scene's objects destroyed, the new one built, then woken), and the move of
// a root object to the scene that survives loads.
#include "Engine/Core/World.h"

#include "Engine/Core/GuardedCall.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"

#include <string>

namespace Engine {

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

} // namespace Engine
