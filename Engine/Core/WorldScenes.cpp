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
    Log::Warning("DontDestroyOnLoad only works for root GameObjects: '" + go->GetName() + "' has the parent '" +
                     go->m_transform->parent()->GetName() + "'",
                 go);
    return;
  }
  if (go->m_scene == m_persistent.get()) return;
  ++m_structureChanges;
  go->m_transform->DetachFromParent();
  m_persistent->AddRoot(*go);
  go->m_transform->MoveTreeToScene(m_persistent.get());
  SettleDestroyMarks(*go); // one leaving a scene being unloaded is kept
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
  if (m_tearingDown) { // a hook: the load waits for the end of the frame
    m_pendingScene = buildIndex;
    return;
  }
  // The new scene is active before the old one goes, so what the old one's
  // hooks make belongs to the new one (and wakes with it).
  std::unique_ptr<Scene> old = std::move(m_activeScene);
  m_activeScene = std::make_unique<Scene>(m_buildList[static_cast<std::size_t>(buildIndex)].name, buildIndex);
  m_buildingScene = true;
  TearDown(nullptr, old.get());
  old.reset();
  CompactLists();
  BuildScene(buildIndex);
}

void World::BuildScene(int buildIndex) {
  m_buildingScene = true;
  CallGuarded(nullptr, [&] { m_buildList[static_cast<std::size_t>(buildIndex)].build(*m_activeScene); });
  m_buildingScene = false;
  // Objects made while building (some may have moved to the persistent scene)
  // wake now; objects that were awake already are left as they are.
  auto roots = m_activeScene->RootObjects();
  const auto& persistent = m_persistent->RootObjects();
  roots.insert(roots.end(), persistent.begin(), persistent.end());
  for (GameObject* r : roots) {
    if (r->transform().parent()) continue; // moved under another by a wake-up call: woken there
    // Activation may have changed while building: settle the cached flags.
    std::vector<Component*> on, off;
    UpdateHierarchyActive(*r, true, on, off);
    WakeTree(*r);
  }
}

} // namespace Engine
