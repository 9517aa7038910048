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

// Builds a scene's objects (GameObject::Create, Instantiate) into `scene`,
// which is the active scene while it runs. The objects wake after it
// returns; a throw is one exception line and the scene stays as built so far.
using SceneFactory = std::function<void(Scene& scene)>;

// One entry of the world's build list.
struct SceneEntry {
  std::string name;    // the scene's name (Scene::GetName once loaded)
  SceneFactory build;  // run each time the scene is loaded
};

// One loaded scene: the root objects that belong to it. The world makes and
// owns scenes; a scene's pointer is good until the next load replaces it
// (the persistent scene's, for the world's life).
class Scene {
public:
  // Made by the world: `buildIndex` is its place in the build list, -1 for
  // the first "Untitled" scene and the persistent "DontDestroyOnLoad" one.
  Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
  // The name from the build list entry.
  const std::string& GetName() const { return m_name; }
  // The index in the build list (for World::LoadScene), or -1 (see above).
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
