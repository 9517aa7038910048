// The object pool: copies of a template handed out and taken back instead of
// made and destroyed, one pool per template. Waiting copies are inactive
// children of the pool's object; the live pool is found or made on demand.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/ObjectMemory.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector.h"

#include <deque>
#include <map>
#include <unordered_map>
#include <vector>

class ObjectPool final : public Engine::ComponentOf<ObjectPool> {
public:
  using GameObjectRef = Engine::Ref<Engine::GameObject>;
  using GameObjectList = std::vector<GameObjectRef>;

  enum class StartupPoolMode : int { OnWake = 0, OnStart = 1, CallManually = 2 };

  struct StartupPool {
    int size = 0; // copies made in advance
    GameObjectRef prefab;
  };

  ObjectPool() = default;
  // A copy takes the scene settings only, not the pools.
  ObjectPool(const ObjectPool& other);

  // Scene settings.
  StartupPoolMode startupPoolMode = StartupPoolMode::OnWake;
  std::vector<StartupPool> startupPools;

  // The live pool: the stored one, else the first in the scene, else a new
  // object "ObjectPool" with a pool component.
  static ObjectPool& instance();

  // Creates the pools of `startupPools` once.
  static void CreateStartupPools();
  // Gives `prefab` a pool with `initialPoolSize` inactive copies; nothing
  // happens for an empty template or one that has a pool already.
  static void CreatePool(const GameObjectRef& prefab, int initialPoolSize);

  // A copy placed under `parent` (null: a scene root) at local `position`
  // and `rotation`; reused from the pool when the template has one.
  static Engine::GameObject* Spawn(const GameObjectRef& prefab, Engine::Transform* parent,
                                   Engine::Vec3 position, Engine::Quat rotation);
  static Engine::GameObject* Spawn(const GameObjectRef& prefab, Engine::Transform* parent,
                                   Engine::Vec3 position);
  static Engine::GameObject* Spawn(const GameObjectRef& prefab, Engine::Vec3 position, Engine::Quat rotation);
  static Engine::GameObject* Spawn(const GameObjectRef& prefab, Engine::Transform* parent);
  static Engine::GameObject* Spawn(const GameObjectRef& prefab, Engine::Vec3 position);
  static Engine::GameObject* Spawn(const GameObjectRef& prefab);

  // Takes a handed-out copy back; destroys an object that came from no pool.
  static void Recycle(Engine::GameObject* obj);
  // Puts `obj` into `prefab`'s pool; throws std::invalid_argument when the
  // template has no pool.
  static void Recycle(Engine::GameObject* obj, const GameObjectRef& prefab);
  static void RecycleAll(const GameObjectRef& prefab);
  static void RecycleAll();

  static bool IsSpawned(const Engine::GameObject* obj);
  static int CountPooled(const GameObjectRef& prefab);
  static int CountSpawned(const GameObjectRef& prefab);
  static int CountAllPooled();

  // Waiting / handed-out copies of `prefab` appended to `list` (cleared first
  // unless `appendList`); returns `list`. Destroyed copies read as empty.
  static GameObjectList& GetPooled(const GameObjectRef& prefab, GameObjectList& list, bool appendList);
  static GameObjectList& GetSpawned(const GameObjectRef& prefab, GameObjectList& list, bool appendList);

  // Destroys the waiting copies; the (now empty) pool stays.
  static void DestroyPooled(const GameObjectRef& prefab);
  // RecycleAll then DestroyPooled.
  static void DestroyAll(const GameObjectRef& prefab);

  // Engine hooks.
  void Awake() override;
  void Start() override;
  void RemapReferences(const Engine::CloneMap& map) override;

private:
  struct PoolList {
    GameObjectRef prefab;
    std::deque<GameObjectRef> objects; // waiting copies, taken from the front
  };
  struct SpawnedCopy {
    GameObjectRef copy;
    int prefabId = 0;
  };

  static PoolList* FindPool(const GameObjectRef& prefab);
  static void RecycleInto(Engine::GameObject& obj, PoolList& pool);
  static void DropDestroyedSpawned();
  // Takes back the handed-out copies of one template (of every one for 0).
  static void RecycleSpawnedOf(int prefabId);
  static void Place(Engine::GameObject& obj, Engine::Transform* parent, Engine::Vec3 position,
                    Engine::Quat rotation);

  static Engine::Ref<ObjectPool> _instance;

  // Handed-out copies by copy id (ids only grow, so id order is the order they were made).
  using SpawnedMap = std::unordered_map<int, SpawnedCopy, std::hash<int>, std::equal_to<int>,
                                        Engine::ObjectMemory::Allocator<std::pair<const int, SpawnedCopy>>>;
  // Appends the handed-out copies of one template (of every one for 0) to `out`, in id order.
  static void AppendSpawnedInIdOrder(int prefabId, GameObjectList& out);

  // Keyed by instance id: ids are never reused, so a key cannot outlive its object's identity.
  std::map<int, PoolList> pooledObjects; // template id -> waiting copies
  SpawnedMap spawnedObjects;
  bool startupPoolsCreated = false;
};
