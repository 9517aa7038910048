// A scene's root list: slots known by their roots, emptied slots squeezed
// out when the list is read or has become half holes.
#include "Engine/Core/Scene.h"

#include "Engine/Core/GameObject.h"

namespace Engine {

const std::vector<GameObject*>& Scene::RootObjects() const {
  if (m_holes) Squeeze();
  return m_roots;
}

void Scene::AddRoot(GameObject& root) {
  if (m_holes * 2 > m_roots.size()) Squeeze();
  root.m_rootIndex = m_roots.size();
  m_roots.push_back(&root);
}

void Scene::RemoveRoot(GameObject& root) {
  const std::size_t index = root.m_rootIndex;
  if (index >= m_roots.size() || m_roots[index] != &root) return;
  if (index + 1 == m_roots.size()) {
    m_roots.pop_back();
    return;
  }
  m_roots[index] = nullptr;
  ++m_holes;
}

void Scene::Squeeze() const {
  std::size_t kept = 0;
  for (GameObject* root : m_roots) {
    if (!root) continue;
    root->m_rootIndex = kept;
    m_roots[kept++] = root;
  }
  m_roots.resize(kept);
  m_holes = 0;
}

} // namespace Engine
