// Scenes: the roots of the objects that belong to one loaded scene, and the
// build list of scene factories (a scene is built by code from assets).
#pragma once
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

class Scene {
public:
  Scene(std::string name, int buildIndex) : m_name(std::move(name)), m_buildIndex(buildIndex) {}
  const std::string& GetName() const { return m_name; }
  int buildIndex() const { return m_buildIndex; }
  const std::vector<GameObject*>& RootObjects() const { return m_roots; }

private:
  friend class World;
  friend class Transform;
  std::string m_name;
  int m_buildIndex;
  std::vector<GameObject*> m_roots;
};

} // namespace Engine
