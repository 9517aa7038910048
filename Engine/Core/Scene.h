// Scenes: the roots of the objects that belong to one loaded scene, and the
// build list of scene factories (a scene is built by code from assets).
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Scene;

using SceneFactory = std::function<void(Scene& scene)>;

struct SceneEntry {
  std::string name;
  SceneFactory build;
};

// One loaded scene: the root objects that belong to it.
class Scene {
public:
  Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
  const std::string& GetName() const { return m_name; }
  int buildIndex() const { return m_buildIndex; }
  // The roots in the order they became roots.
  const std::vector<GameObject*>& RootObjects() const;

private:
  friend class World;
  friend class Transform;
  // Each root knows its slot, so taking one out is one store whatever the
  // order; the emptied slots are squeezed out when the list is next read.
  void AddRoot(GameObject& root);
  void RemoveRoot(GameObject& root);
  void Squeeze() const;

  std::string m_name;
  int m_buildIndex;
  bool m_unloading = false; // torn down by a load or the world's end: its objects are due
  mutable std::vector<GameObject*> m_roots; // null where a root left
  mutable std::size_t m_holes = 0;
};

} // namespace Engine
