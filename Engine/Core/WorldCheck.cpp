// The world's self-check: parents, children, scenes, root slots and the
// component lists agree with each other and hold only live objects.
#include "Engine/Core/World.h"

#include "Engine/Core/Transform.h"

#include <unordered_set>

namespace Engine {

namespace {
// Compares the world's bookkeeping from both ends and returns the first mismatch as a sentence.
// The owned objects and their components are gathered into sets first. Each object is then checked
// against its parent, scene, children, destroy flags and list slots; after that the scenes' roots
// and the component lists are checked back against the sets. It calls no hooks and changes nothing
// in the world.
std::string Named(const GameObject& go) { return "'" + go.GetName() + "'"; }
} // namespace

std::string World::CheckConsistency() const {
  std::unordered_set<const GameObject*> owned;
  std::unordered_set<const Component*> live;
  for (const auto& o : m_objects) {
    owned.insert(o.get());
    for (const auto& c : o->m_components) live.insert(c.get());
  }
  const std::vector<Scene*> scenes = LoadedScenes();
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    const GameObject& go = *m_objects[i];
    // Disown finds an object by this index and returns without freeing it on a mismatch.
    if (go.m_worldIndex != i) return Named(go) + " does not know its slot among the owned objects";
    const Transform* t = go.m_transform;
    if (!t || t->m_gameObject != &go) return Named(go) + " has no transform of its own";
    if (const Transform* p = t->m_parent) {
      if (!owned.count(&p->gameObject())) return Named(go) + " hangs under a freed parent";
      if (p->m_children.IndexOf(t) == p->m_children.size()) return Named(go) + " is not among its parent's children";
      if (go.m_scene != p->gameObject().m_scene) return Named(go) + " is in another scene than its parent";
    } else if (go.m_scene) {
      // An object with neither parent nor scene is a template, so it skips these root checks.
      if (std::find(scenes.begin(), scenes.end(), go.m_scene) == scenes.end())
        return Named(go) + " belongs to a scene that is not loaded";
      const auto& roots = go.m_scene->m_roots;
      if (go.m_rootIndex >= roots.size() || roots[go.m_rootIndex] != &go)
        return Named(go) + " is a root missing from its scene's roots";
    }
    for (const Transform* child : t->m_children)
      if (!owned.count(&child->gameObject()) || child->m_parent != t)
        return Named(go) + " lists a child that is freed or not its own";
    // Same rule as InheritedDestroy: the parent decides, and only a root looks at its scene's
    // unloading.
    const bool inherited = t->m_parent ? t->m_parent->gameObject().m_destroyRequested
                                       : go.m_scene && go.m_scene->m_unloading;
    if (go.m_destroyRequested != (go.m_destroySelf || inherited))
      return Named(go) + " is marked for destruction unlike its parent";
    for (const auto& c : go.m_components) {
      if (c->m_gameObject != &go) return Named(go) + " holds a component of another object";
      if (c->m_destroyRequested != (c->m_destroySelf || go.m_destroyRequested))
        return Named(go) + " has a component marked for destruction unlike its object";
      // Equal sides are the fault: listed and a template (true, true), or unlisted and in a scene
      // (false, false).
      if ((c->m_listIndex[kRegistry] != Component::kNotListed) == go.IsTemplate())
        return Named(go) + (go.IsTemplate() ? " is a template with a listed component" : " has an unlisted component");
      for (int kind = 0; kind < kListCount; ++kind) {
        const std::uint32_t index = c->m_listIndex[kind];
        if (index != Component::kNotListed && (index >= m_lists[kind].size() || m_lists[kind][index] != c.get()))
          return Named(go) + " has a component that does not know its list slot";
      }
    }
  }
  for (const Scene* scene : scenes) {
    for (std::size_t k = 0; k < scene->m_roots.size(); ++k) {
      const GameObject* root = scene->m_roots[k];
      // A null root is a hole, not a fault.
      if (!root) continue;
      // Looked up by address before anything reads through the pointer.
      if (!owned.count(root)) return "scene '" + scene->GetName() + "' lists a freed root";
      if (root->m_scene != scene || root->m_transform->m_parent || root->m_rootIndex != k)
        return "scene '" + scene->GetName() + "' lists " + Named(*root) + ", which is not its root there";
    }
  }
  // The reverse direction also finds duplicates: a component at slots 2 and 5 that stores 5 fails
  // at 2. Nulls are holes RemoveFromLists leaves until compaction.
  for (int kind = 0; kind < kListCount; ++kind)
    for (std::size_t k = 0; k < m_lists[kind].size(); ++k)
      if (const Component* c = m_lists[kind][k]; c && (!live.count(c) || c->m_listIndex[kind] != k))
        return "a component list holds a freed component or one that does not know its slot";
  return {};
}

} // namespace Engine
