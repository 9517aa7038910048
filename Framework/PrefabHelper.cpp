// Template copies routed through the object pool.
#include "Framework/PrefabHelper.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Helpers/ObjectPool.h"

void PrefabHelper::SetUpPrefab(const GameObjectRef& prefab) { SetUpPrefab(prefab, 0); }

void PrefabHelper::SetUpPrefab(const GameObjectRef& prefab, int initNumber) {
  if (!prefab) {
    Engine::Log::Info("prefab is null");
    return;
  }
  ObjectPool::CreatePool(prefab, initNumber);
}

Engine::GameObject* PrefabHelper::Clone(const GameObjectRef& prefab) { return ObjectPool::Spawn(prefab); }

Engine::GameObject* PrefabHelper::Clone(const GameObjectRef& prefab, Engine::Transform* parent) {
  return ObjectPool::Spawn(prefab, parent);
}

Engine::GameObject* PrefabHelper::CloneTransform(const GameObjectRef& prefab) {
  Engine::GameObject* copy = Clone(prefab);
  if (!copy) return nullptr;
  copy->transform().SetPosition(prefab->transform().position());
  copy->transform().SetRotation(prefab->transform().rotation());
  return copy;
}

void PrefabHelper::Destroy(Engine::GameObject* copy) { ObjectPool::Recycle(copy); }
