// Visits every object active in the hierarchy of the loaded scenes (active
// scene first, then the persistent one), parents before children, without
// allocating: the per-frame walk of renderers and canvases.
#pragma once
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"

namespace Engine {

namespace detail {
template <class F> void WalkActive(GameObject& object, F& visit) {
  if (!object.activeInHierarchy()) return;
  visit(object);
  Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) WalkActive(t.GetChild(i).gameObject(), visit);
}
} // namespace detail

template <class F> void ForEachActiveObject(World& world, F&& visit) {
  if (Scene* scene = world.ActiveScene())
    for (GameObject* root : scene->RootObjects()) detail::WalkActive(*root, visit);
  for (GameObject* root : world.PersistentScene().RootObjects()) detail::WalkActive(*root, visit);
}

} // namespace Engine
