// Template copies routed through the object pool.
#include "Framework/PrefabHelper.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Helpers/ObjectPool.h"

// Turns template copying into pool calls: SetUpPrefab creates a template's pool, the Clone
// variants spawn from it and Destroy recycles the copy. CloneTransform and CloneRenderer start
// from a plain Clone, then carry over the template's pose or sprite.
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
  // Clone places the copy at the origin with no rotation, so the template's pose has to be written
  // after spawning.
  copy->transform().SetPosition(prefab->transform().position());
  copy->transform().SetRotation(prefab->transform().rotation());
  return copy;
}

Engine::GameObject* PrefabHelper::CloneRenderer(const GameObjectRef& prefab) {
  Engine::GameObject* copy = Clone(prefab);
  if (!copy) return nullptr;
  auto* from = prefab->GetComponent<Engine::SpriteRenderer>();
  auto* to = copy->GetComponent<Engine::SpriteRenderer>();
  // The copy is returned even when a renderer is missing on either side, so a non-null result does
  // not prove that the sprite was set.
  if (!from || !to) {
    Engine::Log::Error("PrefabHelper.CloneRenderer: the template has no sprite renderer", copy);
    return copy;
  }
  to->SetSprite(from->sprite());
  return copy;
}

void PrefabHelper::Destroy(Engine::GameObject* copy) { ObjectPool::Recycle(copy); }
