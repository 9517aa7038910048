// The object pool's operations with the template or copy first, forwarding
// to ObjectPool; listings without a list return a new one.
#pragma once
#include "Helpers/ObjectPool.h"

// Offers ObjectPool's per-template operations as static functions and keeps no state of its own,
// so a copy spawned here can be recycled or counted through ObjectPool and the other way round.
// Calls usually run from CreatePool through Spawn to Recycle, with the counts and listings reading
// the pool's state in between. The deleted constructor below means it is used through its static
// functions alone.
struct ObjectPoolExtensions {
  using GameObjectRef = ObjectPool::GameObjectRef;
  using GameObjectList = ObjectPool::GameObjectList;

  ObjectPoolExtensions() = delete;

  // Size 0 registers the template without making copies in advance; a template that has a pool
  // already keeps it unchanged.
  static void CreatePool(const GameObjectRef& prefab) { ObjectPool::CreatePool(prefab, 0); }
  static void CreatePool(const GameObjectRef& prefab, int initialPoolSize) {
    ObjectPool::CreatePool(prefab, initialPoolSize);
  }

  static Engine::GameObject* Spawn(const GameObjectRef& prefab, Engine::Transform* parent,
                                   Engine::Vec3 position, Engine::Quat rotation) {
    return ObjectPool::Spawn(prefab, parent, position, rotation);
  }
  static Engine::GameObject* Spawn(const GameObjectRef& prefab, Engine::Transform* parent,
                                   Engine::Vec3 position) {
    return ObjectPool::Spawn(prefab, parent, position);
  }
  static Engine::GameObject* Spawn(const GameObjectRef& prefab, Engine::Vec3 position,
                                   Engine::Quat rotation) {
    return ObjectPool::Spawn(prefab, position, rotation);
  }
  static Engine::GameObject* Spawn(const GameObjectRef& prefab, Engine::Transform* parent) {
    return ObjectPool::Spawn(prefab, parent);
  }
  static Engine::GameObject* Spawn(const GameObjectRef& prefab, Engine::Vec3 position) {
    return ObjectPool::Spawn(prefab, position);
  }
  static Engine::GameObject* Spawn(const GameObjectRef& prefab) { return ObjectPool::Spawn(prefab); }

  // A copy that came from no pool is destroyed here, so the pointer must not be used afterwards.
  static void Recycle(Engine::GameObject* obj) { ObjectPool::Recycle(obj); }
  static void RecycleAll(const GameObjectRef& prefab) { ObjectPool::RecycleAll(prefab); }

  static int CountPooled(const GameObjectRef& prefab) { return ObjectPool::CountPooled(prefab); }
  static int CountSpawned(const GameObjectRef& prefab) { return ObjectPool::CountSpawned(prefab); }

  static GameObjectList& GetSpawned(const GameObjectRef& prefab, GameObjectList& list, bool appendList) {
    return ObjectPool::GetSpawned(prefab, list, appendList);
  }
  // Passing false clears the list first: one holding 3 old entries ends with 2 when 2 copies are
  // handed out, not 5.
  static GameObjectList& GetSpawned(const GameObjectRef& prefab, GameObjectList& list) {
    return ObjectPool::GetSpawned(prefab, list, false);
  }
  // The result is the caller's own snapshot; later spawns and recycles do not change which entries
  // it holds.
  static GameObjectList GetSpawned(const GameObjectRef& prefab) {
    GameObjectList list;
    ObjectPool::GetSpawned(prefab, list, false);
    return list;
  }
  static GameObjectList& GetPooled(const GameObjectRef& prefab, GameObjectList& list, bool appendList) {
    return ObjectPool::GetPooled(prefab, list, appendList);
  }
  static GameObjectList& GetPooled(const GameObjectRef& prefab, GameObjectList& list) {
    return ObjectPool::GetPooled(prefab, list, false);
  }
  static GameObjectList GetPooled(const GameObjectRef& prefab) {
    GameObjectList list;
    ObjectPool::GetPooled(prefab, list, false);
    return list;
  }

  // Handed-out copies are left alone; DestroyAll takes them back first and so destroys both kinds.
  static void DestroyPooled(const GameObjectRef& prefab) { ObjectPool::DestroyPooled(prefab); }
  static void DestroyAll(const GameObjectRef& prefab) { ObjectPool::DestroyAll(prefab); }
};
