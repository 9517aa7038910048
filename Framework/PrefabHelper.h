// Copies of template objects made and removed through the object pool, so
// they are reused instead of created and destroyed.
#pragma once
#include "Engine/Core/GameObject.h"

// The template is a scene object (often inactive) held by handle; copies
// belong to the scene like any object, and Destroy hands them back for
// reuse. A template without a pool (no SetUpPrefab) still gives copies, made
// fresh each time, and Destroy then really destroys them. Main thread only.
class PrefabHelper {
public:
  // A handle to a template object; empty once the template is destroyed.
  using GameObjectRef = Engine::Ref<Engine::GameObject>;

  PrefabHelper() = delete;

  // Gives the template a pool, empty until copies come back ("prefab is
  // null", a plain log line, for an empty handle; nothing is made). A
  // template that has a pool keeps it.
  static void SetUpPrefab(const GameObjectRef& prefab);
  // Gives the template a pool with `initNumber` inactive copies made now,
  // so the first Clone calls make nothing.
  static void SetUpPrefab(const GameObjectRef& prefab, int initNumber);

  // An active copy from the template's pool (or a new one), at the origin
  // with no rotation and no parent. Null, after one error line, for an empty
  // or destroyed template.
  static Engine::GameObject* Clone(const GameObjectRef& prefab);
  // As Clone, under `parent` (at its local origin); a null parent is none.
  static Engine::GameObject* Clone(const GameObjectRef& prefab, Engine::Transform* parent);
  // A copy given the template's world position and rotation.
  static Engine::GameObject* CloneTransform(const GameObjectRef& prefab);
  // A copy whose sprite renderer shows the template's sprite (an error line
  // when either has no sprite renderer; the copy is still returned).
  static Engine::GameObject* CloneRenderer(const GameObjectRef& prefab);

  // The copy's first component of type T (null when it has none).
  template <class T> static T* Clone(const GameObjectRef& prefab) {
    Engine::GameObject* copy = Clone(prefab);
    return copy ? copy->GetComponent<T>() : nullptr;
  }

  // Back to its pool for reuse (deactivated) instead of destroyed; a copy
  // that did not come from a pool is destroyed, and null is an error line.
  static void Destroy(Engine::GameObject* copy);
};
