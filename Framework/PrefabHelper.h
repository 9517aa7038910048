// Copies of template objects made and removed through the object pool, so
// they are reused instead of created and destroyed.
#pragma once
#include "Engine/Core/GameObject.h"

class PrefabHelper {
public:
  using GameObjectRef = Engine::Ref<Engine::GameObject>;

  PrefabHelper() = delete;

  // Gives the template a pool ("prefab is null" for an empty one).
  static void SetUpPrefab(const GameObjectRef& prefab);
  static void SetUpPrefab(const GameObjectRef& prefab, int initNumber);

  // A copy from the template's pool, at the origin with no rotation, under
  // no parent or under `parent`.
  static Engine::GameObject* Clone(const GameObjectRef& prefab);
  static Engine::GameObject* Clone(const GameObjectRef& prefab, Engine::Transform* parent);
  // A copy given the template's world position and rotation.
  static Engine::GameObject* CloneTransform(const GameObjectRef& prefab);
  // A copy whose sprite renderer shows the template's sprite.
  static Engine::GameObject* CloneRenderer(const GameObjectRef& prefab);

  // The copy's first component of type T (null when it has none).
  template <class T> static T* Clone(const GameObjectRef& prefab) {
    Engine::GameObject* copy = Clone(prefab);
    return copy ? copy->GetComponent<T>() : nullptr;
  }

  // Back to its pool for reuse instead of destroyed.
  static void Destroy(Engine::GameObject* copy);
};
