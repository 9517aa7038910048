// Pool lookup and creation, hand-out with destroyed waiting copies skipped,
// take-back, counts and listings.
#include "Helpers/ObjectPool.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"

#include <algorithm>
#include <stdexcept>

using Engine::GameObject;
using Engine::Quat;
using Engine::Transform;
using Engine::Vec3;
using Engine::World;

// The pool that the static methods act through. It keeps two maps: pooledObjects, from a
// template's instance id to its waiting copies, and spawnedObjects, from a handed-out copy's id to
// that copy and its template's id. Spawn moves a copy from the first to the second, and Recycle
// moves it back.
Engine::Ref<ObjectPool> ObjectPool::_instance;

// Takes over the settings only. The waiting and handed-out copies stay with the pool being copied,
// so two pools never manage the same objects.
ObjectPool::ObjectPool(const ObjectPool& other)
    : ComponentOf<ObjectPool>(other), startupPoolMode(other.startupPoolMode),
      startupPools(other.startupPools) {}

void ObjectPool::RemapReferences(const Engine::CloneMap& map) {
  for (StartupPool& entry : startupPools)
    map.Remap(entry.prefab);
}

void ObjectPool::Awake() {
  // Set before the startup pools are made, because CreateStartupPools finds its pool through
  // instance(). The ObjectPool that wakes last becomes the current one.
  _instance = this;
  if (startupPoolMode == StartupPoolMode::OnWake) CreateStartupPools();
}

void ObjectPool::Start() {
  if (startupPoolMode == StartupPoolMode::OnStart) CreateStartupPools();
}

ObjectPool& ObjectPool::instance() {
  // The cached pool if it is still alive, else one found in the world, else a new object made for
  // it; callers therefore never have to check for a missing pool.
  if (ObjectPool* live = _instance.Get()) return *live;
  World& world = World::Current();
  ObjectPool* pool = world.FindObjectOfType<ObjectPool>();
  if (!pool) pool = world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
  _instance = pool;
  return *pool;
}

void ObjectPool::CreateStartupPools() {
  ObjectPool& pool = instance();
  if (pool.startupPoolsCreated) return;
  // Set before any copy is made, so a nested call during creation returns at once.
  pool.startupPoolsCreated = true;
  // Looping over a copy keeps the loop valid even if startupPools changes while objects are being
  // created.
  const std::vector<StartupPool> entries = pool.startupPools;
  for (const StartupPool& entry : entries)
    CreatePool(entry.prefab, entry.size);
}

void ObjectPool::CreatePool(const GameObjectRef& prefab, int initialPoolSize) {
  GameObject* tmpl = prefab.Get();
  if (!tmpl) return;
  ObjectPool& pool = instance();
  auto [it, created] = pool.pooledObjects.try_emplace(tmpl->GetInstanceID());
  // A template has one pool, keyed by its instance id. Asking again changes nothing, not even the
  // number of waiting copies.
  if (!created) return;
  it->second.prefab = prefab;
  // An empty pool is still registered, which matters to Spawn: it records copies only for
  // templates that have one.
  if (initialPoolSize < 1) return;
  const bool active = tmpl->activeSelf();
  // Copies are cloned from a switched-off template so that they start inactive; the template's own
  // state is put back after the loop.
  tmpl->SetActive(false);
  auto& list = it->second.objects;
  while (static_cast<int>(list.size()) < initialPoolSize) {
    GameObject* obj = World::Current().Instantiate(*tmpl);
    obj->transform().SetParent(&pool.transform(), true);
    list.emplace_back(obj);
  }
  tmpl->SetActive(active);
}

ObjectPool::PoolList* ObjectPool::FindPool(const GameObjectRef& prefab) {
  GameObject* tmpl = prefab.Get();
  if (!tmpl) return nullptr;
  auto& pools = instance().pooledObjects;
  auto it = pools.find(tmpl->GetInstanceID());
  return it == pools.end() ? nullptr : &it->second;
}

// --- hand-out ----------------------------------------------------------------

// The same result as re-parenting with the world placement kept and then
// setting the local position and rotation, without working out the placement
// that is overwritten: only the world scale carries over.
void ObjectPool::Place(GameObject& obj, Transform* parent, Vec3 position, Quat rotation) {
  Transform& t = obj.transform();
  if (t.parent() != parent) {
    // Read before SetParent, since the world scale depends on the parent. A world scale of 2 under
    // a parent of scale 4 becomes a local 0.5 and so keeps its size; a parent scale of 0 leaves
    // the value undivided.
    const Vec3 worldScale = t.lossyScale();
    const Vec3 parentScale = parent ? parent->lossyScale() : Vec3::One();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    t.SetParent(parent, false);
    t.SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                     div(worldScale.z, parentScale.z)});
  }
  t.SetLocalPosition(position);
  t.SetLocalRotation(rotation);
}

GameObject* ObjectPool::Spawn(const GameObjectRef& prefab, Transform* parent, Vec3 position, Quat rotation) {
  GameObject* tmpl = prefab.Get();
  if (!tmpl) {
    Engine::Log::Error("ObjectPool.Spawn: the template is null or destroyed");
    return nullptr;
  }
  PoolList* list = FindPool(prefab);
  // Without a pool this is a plain clone with no record, so a later Recycle(obj) destroys it
  // instead of keeping it.
  if (!list) {
    GameObject* obj = World::Current().Instantiate(*tmpl);
    Place(*obj, parent, position, rotation);
    return obj;
  }
  GameObject* obj = nullptr;
  // Takes from the front, so the copy that has waited longest goes out first. Entries that are
  // destroyed or about to be are dropped on the way: [dead, A, B] hands out A and leaves [B].
  while (!obj && !list->objects.empty()) {
    obj = list->objects.front().Get();
    if (obj && obj->IsDestroyRequested()) obj = nullptr;
    list->objects.pop_front();
  }
  if (obj) {
    // Placed while still inactive, so code that runs on activation already sees the final parent
    // and position.
    Place(*obj, parent, position, rotation);
    obj->SetActive(true);
  } else {
    obj = World::Current().Instantiate(*tmpl);
    Place(*obj, parent, position, rotation);
  }
  // This record is what later leads Recycle back to the right pool and what IsSpawned looks for.
  instance().spawnedObjects[obj->GetInstanceID()] = SpawnedCopy{obj, tmpl->GetInstanceID()};
  return obj;
}

GameObject* ObjectPool::Spawn(const GameObjectRef& prefab, Transform* parent, Vec3 position) {
  return Spawn(prefab, parent, position, Quat::Identity());
}
GameObject* ObjectPool::Spawn(const GameObjectRef& prefab, Vec3 position, Quat rotation) {
  return Spawn(prefab, nullptr, position, rotation);
}
GameObject* ObjectPool::Spawn(const GameObjectRef& prefab, Transform* parent) {
  return Spawn(prefab, parent, Vec3{}, Quat::Identity());
}
GameObject* ObjectPool::Spawn(const GameObjectRef& prefab, Vec3 position) {
  return Spawn(prefab, nullptr, position, Quat::Identity());
}
GameObject* ObjectPool::Spawn(const GameObjectRef& prefab) {
  return Spawn(prefab, nullptr, Vec3{}, Quat::Identity());
}

// --- take-back ---------------------------------------------------------------

void ObjectPool::Recycle(GameObject* obj) {
  if (!obj) {
    Engine::Log::Error("ObjectPool.Recycle: the object is null");
    return;
  }
  ObjectPool& pool = instance();
  auto it = pool.spawnedObjects.find(obj->GetInstanceID());
  // Reached by objects that did not come from a pool, and also by a copy recycled a second time,
  // as the first call removed its record.
  if (it == pool.spawnedObjects.end()) {
    World::Current().Destroy(obj);
    return;
  }
  // A record implies a pool: Spawn writes one only after finding the pool, and DestroyPooled
  // empties a pool without removing it.
  RecycleInto(*obj, pool.pooledObjects.at(it->second.prefabId));
}

void ObjectPool::Recycle(GameObject* obj, const GameObjectRef& prefab) {
  PoolList* list = FindPool(prefab);
  // Checked ahead of the object, so a template without a pool throws even when obj is null. The
  // object needs no record here; it joins the pool of the template the caller names.
  if (!list) throw std::invalid_argument("ObjectPool.Recycle: the template has no pool");
  if (!obj) {
    Engine::Log::Error("ObjectPool.Recycle: the object is null");
    return;
  }
  RecycleInto(*obj, *list);
}

void ObjectPool::RecycleInto(GameObject& obj, PoolList& list) {
  ObjectPool& pool = instance();
  // Both maps are updated before the object is moved and switched off, so a disable hook that
  // calls back into the pool finds the copy already waiting and no longer spawned.
  list.objects.emplace_back(&obj);
  pool.spawnedObjects.erase(obj.GetInstanceID());
  obj.transform().SetParent(&pool.transform(), true);
  obj.SetActive(false);
}

// A handed-out copy destroyed by other code cannot go back to its pool.
void ObjectPool::DropDestroyedSpawned() {
  auto& spawned = instance().spawnedObjects;
  for (auto it = spawned.begin(); it != spawned.end();)
    it = it->second.copy ? std::next(it) : spawned.erase(it);
}

void ObjectPool::AppendSpawnedInIdOrder(int prefabId, GameObjectList& out) {
  std::vector<const SpawnedMap::value_type*> found;
  for (const auto& entry : instance().spawnedObjects)
    if (prefabId == 0 || entry.second.prefabId == prefabId) found.push_back(&entry);
  // Sorting by instance id gives callers an order that does not depend on how the map stores its
  // entries. A prefabId of 0 selects the copies of every template.
  std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->first < b->first; });
  for (const auto* entry : found) out.push_back(entry->second.copy);
}

void ObjectPool::RecycleAll(const GameObjectRef& prefab) {
  // A destroyed template has no id to look up, so nothing happens; its copies can still be taken
  // back by the overload without arguments.
  if (GameObject* tmpl = prefab.Get()) RecycleSpawnedOf(tmpl->GetInstanceID());
}

void ObjectPool::RecycleAll() { RecycleSpawnedOf(0); }

// A local list, as a copy's disable hook may recycle (and walk its own list);
// copies recycled by an earlier hook in the walk are skipped, not recycled twice.
void ObjectPool::RecycleSpawnedOf(int prefabId) {
  DropDestroyedSpawned();
  GameObjectList copies;
  AppendSpawnedInIdOrder(prefabId, copies);
  for (const GameObjectRef& copy : copies)
    if (GameObject* obj = copy.Get(); obj && IsSpawned(obj)) Recycle(obj);
}

// --- counts and listings -----------------------------------------------------

bool ObjectPool::IsSpawned(const GameObject* obj) {
  return obj && instance().spawnedObjects.count(obj->GetInstanceID()) != 0;
}

int ObjectPool::CountPooled(const GameObjectRef& prefab) {
  const PoolList* list = FindPool(prefab);
  // Counts list entries, including copies destroyed while waiting, until Spawn reaches and drops
  // them.
  return list ? static_cast<int>(list->objects.size()) : 0;
}

int ObjectPool::CountSpawned(const GameObjectRef& prefab) {
  GameObject* tmpl = prefab.Get();
  if (!tmpl) return 0;
  int count = 0;
  for (auto& [copyId, record] : instance().spawnedObjects)
    if (record.prefabId == tmpl->GetInstanceID()) ++count;
  return count;
}

int ObjectPool::CountAllPooled() {
  int count = 0;
  for (auto& [id, list] : instance().pooledObjects)
    count += static_cast<int>(list.objects.size());
  return count;
}

ObjectPool::GameObjectList& ObjectPool::GetPooled(const GameObjectRef& prefab, GameObjectList& list,
                                                  bool appendList) {
  // Cleared before the lookup, so a template without a pool gives an empty list and not the
  // caller's old contents.
  if (!appendList) list.clear();
  if (const PoolList* pool = FindPool(prefab))
    list.insert(list.end(), pool->objects.begin(), pool->objects.end());
  return list;
}

ObjectPool::GameObjectList& ObjectPool::GetSpawned(const GameObjectRef& prefab, GameObjectList& list,
                                                   bool appendList) {
  if (!appendList) list.clear();
  if (GameObject* tmpl = prefab.Get()) AppendSpawnedInIdOrder(tmpl->GetInstanceID(), list);
  return list;
}

// --- destruction -------------------------------------------------------------

void ObjectPool::DestroyPooled(const GameObjectRef& prefab) {
  PoolList* list = FindPool(prefab);
  if (!list) return;
  for (GameObjectRef& obj : list->objects)
    if (GameObject* live = obj.Get()) World::Current().Destroy(live);
  // Only the list is emptied. The pool stays registered, so later spawns of this template are
  // still recorded and can be recycled.
  list->objects.clear();
}

void ObjectPool::DestroyAll(const GameObjectRef& prefab) {
  // Recycling first turns the handed-out copies into waiting ones, so the next call destroys both
  // kinds; in the other order they would survive in the pool.
  RecycleAll(prefab);
  DestroyPooled(prefab);
}
