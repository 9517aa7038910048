// The world: owns every game object, the loaded scenes, the per-frame hook
// lists, pending destroys and the pending scene load. One world is current at
// a time (the runner makes it); game code reaches it through static calls.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class RoutineScheduler;

// Owns every game object, the loaded scenes (the active one and the
// persistent one), the per-frame hook lists, pending destroys and the
// pending scene load. Every call below is for the main thread.
class World {
public:
  // Makes an empty world ("Untitled" active scene, the persistent scene,
  // no build list) and makes it current; the world current before comes
  // back when this one ends. Normally the Runner makes the one world.
  World();
  // Tears both scenes down like an unload (OnDisable, then OnDestroy of
  // every awake component), frees every object, templates included, and
  // makes the previous world current again. Raw pointers into it dangle
  // afterwards; Refs read empty.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current world; throws std::logic_error ("No engine world exists:
  // ...") when none exists, so game code outside a running game fails with
  // a message instead of a null dereference.
  static World& Current();
  // True while a world exists: for code that may run with none (tools, tests).
  static bool HasCurrent();

  // Makes an object named `name`, with only its transform, at the root of the
  // active scene; it is active and awake at once (during a scene build it
  // wakes with the scene). The world owns it.
  GameObject* CreateObject(std::string name);
  // Makes a template object that belongs to no scene: never awake, never
  // updated, kept across scene loads, copied with Instantiate.
  GameObject* CreateTemplate(std::string name);
  // Deep copy of `original` and its children with their components. The copy
  // lands in the active scene under `parent` (or as a root) and wakes if active.
  // A throw while copying (a copy constructor, say) undoes the copy and
  // reaches the caller.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  // Destroy at the end of the frame (objects take their children along).
  // Through a handle, so an object already gone is one error line naming
  // it. Until then the object exists and reads as due
  // (IsDestroyRequested); asking twice is the same as once. A template is
  // destroyed the same way (freed without hooks: it never woke).
  void Destroy(const Ref<GameObject>& object);
  // Destroys one component at the end of the frame (OnDisable, OnDestroy,
  // then freed); its object stays. The transform cannot be destroyed on its
  // own: one error line naming the object, and nothing happens.
  void Destroy(const Ref<Component>& component);
  // Moves a root object (and its children) into the persistent scene, which
  // no scene load tears down. An object with a parent is refused with one
  // warning naming it; null, a template or an object already there is left
  // as it is.
  void DontDestroyOnLoad(GameObject* object);

  // The scenes LoadScene can load, by index in this list; replaces the list
  // (the loaded scene stays).
  void SetBuildList(std::vector<SceneEntry> scenes);
  // The number of scenes in the build list.
  int SceneCount() const { return static_cast<int>(m_buildList.size()); }
  // Takes effect at the end of the frame; an unknown index is one error line.
  // Asking again before then replaces the index.
  void LoadScene(int buildIndex);
  // Loads at once (used by the runner for the first scene): the new scene
  // becomes active, the old one is torn down, then the new one's build runs
  // and its objects wake. From a teardown hook it waits for the end of the
  // frame like LoadScene. An unknown index is one error line.
  void LoadSceneNow(int buildIndex);
  // The scene objects are made in; never null.
  Scene* ActiveScene() const { return m_activeScene.get(); }
  // The scene of DontDestroyOnLoad objects: lives as long as the world.
  Scene& PersistentScene() { return *m_persistent; }

  // Every component of type T in the loaded scenes, in hierarchy order
  // (active scene first, then the persistent scene).
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Scene* scene : LoadedScenes())
      for (GameObject* root : scene->RootObjects()) {
        auto found = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
      }
    return out;
  }
  // The first of FindObjectsOfType, or null. Walks every loaded object: for
  // set-up code (Awake, Start), not for every frame.
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindObjectsOfType<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  // The active scene, then the persistent one.
  std::vector<Scene*> LoadedScenes() const;

  // The routines and delayed calls of this world's components. This and
  // the calls below are the player loop's and the engine systems' side;
  // game code uses the component and game object calls instead.
  RoutineScheduler& Routines() { return *m_routines; }
  // The components whose type overrides Update, in registration order.
  // Entries are null where a component left during the frame; the lists are
  // compacted at its end.
  const std::vector<Component*>& UpdateList() const { return m_lists[kUpdateList]; }
  // Those overriding FixedUpdate, kept the same way.
  const std::vector<Component*>& FixedUpdateList() const { return m_lists[kFixedUpdateList]; }
  // Those overriding LateUpdate, kept the same way.
  const std::vector<Component*>& LateUpdateList() const { return m_lists[kLateUpdateList]; }
  // Those overriding OnGUI, kept the same way.
  const std::vector<Component*>& GuiList() const { return m_lists[kGuiList]; }
  // Calls Start on every component waiting for it whose object is active.
  void RunPendingStarts();
  // Destroys what was asked for this frame and performs a pending scene load.
  void EndOfFrame();
  // Every live component, in registration order (pause and quit fan-outs).
  std::vector<Component*> AllComponents() const;

  // Object activation, called by GameObject::SetActive: delivers OnEnable
  // and OnDisable down the object's tree.
  void OnActiveChanged(GameObject& object);
  // Called by Component::SetEnabled: delivers the component's OnEnable or OnDisable.
  void OnComponentEnabledChanged(Component& component);
  // Called by AddComponent: lists a new component and wakes it when its object is active.
  void RegisterComponent(Component& component);
  // Called by Transform::SetParent once `object` hangs in its new place:
  // settles whether it is due to be destroyed, and takes a template that
  // moved into a scene into the lists.
  void OnParentChanged(GameObject& object, bool wasTemplate);

  // A self-check of the bookkeeping: every owned object's parent, children,
  // scene and root slot agree, every component's list slots point back at
  // it and no list holds a freed one. Empty when all holds, else the first
  // fault found.
  std::string CheckConsistency() const;

private:
  // Destroys the tree under `root`, or every root of `scene` when `root`
  // is null: OnDisable, then OnDestroy, then the objects still in it freed.
  void TearDown(GameObject* root, Scene* scene);
  // The dying trees as they are now, into the teardown scratch (kept while
  // no structure changed since the last gathering).
  void GatherDying(GameObject* root, const Scene* scene);
  // One round of teardown calls over the gathered components.
  void DeliverTeardown(bool destroyCalls);
  void FreeTree(GameObject* root, Scene* scene);
  // `root` and everything below it, depth-first, parents before children.
  static void CollectTree(GameObject& root, std::vector<GameObject*>& out);
  void DestroyComponentNow(Component* component);
  void DrainDestroys();
  // Brings the destroy flags of `object`'s subtree in line with its parent or
  // scene; objects no longer due wake again.
  void SettleDestroyMarks(GameObject& object);
  void ApplyDestroyMark(GameObject& object, bool inherited, std::vector<Component*>& kept);
  static bool InheritedDestroy(const GameObject& object);
  void WakeKept(const std::vector<Component*>& kept);
  GameObject* NewObject(std::string name, Scene* scene, Transform* parent);
  void UpdateHierarchyActive(GameObject& object, bool parentActive, std::vector<Component*>& toEnable,
                             std::vector<Component*>& toDisable);
  void Wake(Component& component);
  void SetCallbacksEnabled(Component& component);
  void DeliverEnable(Component& component);
  void DeliverDisable(Component& component);
  // The component lists; each component knows its index in every one.
  enum ListKind { kRegistry, kUpdateList, kFixedUpdateList, kLateUpdateList, kGuiList, kPendingStart, kListCount };
  void Append(ListKind kind, Component& component);
  // Into the registry and the hook lists of its type, without waking it.
  void Enlist(Component& component);
  void RemoveFromLists(Component& component);
  void CompactLists();
  void CompactList(ListKind kind);
  void Disown(GameObject& object);
  void BuildScene(int buildIndex);
  void WakeTree(GameObject& object);
  void CopyTree(const GameObject& original, Transform* parent, CloneMap& map, std::vector<GameObject*>& created);
  // Frees objects no hook has seen (a copy undone).
  void FreeUnwoken(std::vector<GameObject*>& objects);

  std::vector<std::unique_ptr<GameObject>> m_objects;   // every object, owned, in no order
  std::vector<SceneEntry> m_buildList;
  std::unique_ptr<Scene> m_activeScene;
  std::unique_ptr<Scene> m_persistent;
  std::unique_ptr<RoutineScheduler> m_routines;
  // Registration order, the per-frame hooks, and those waiting for Start.
  std::vector<Component*> m_lists[kListCount];
  std::vector<Component*> m_toEnable, m_toDisable; // activation scratch, used as stacks
  // Destroys asked for this frame, and the ones being carried out.
  std::vector<Ref<GameObject>> m_pendingDestroyObjects, m_destroyingObjects;
  std::vector<Ref<Component>> m_pendingDestroyComponents, m_destroyingComponents;
  std::optional<int> m_pendingScene;
  std::size_t m_holes = 0; // components taken out of the lists since the last compaction
  bool m_buildingScene = false;
  int m_copying = 0; // Instantiate copying a tree
  int m_tearingDown = 0; // teardown calls running: a load asked for meanwhile waits
  // Counts changes of structure (objects made, moved, components added), so
  // a teardown reads its trees again only when a hook changed something.
  std::uint64_t m_structureChanges = 0;
  std::uint64_t m_gatheredAt = 0;
  bool m_gatherValid = false;
  std::vector<GameObject*> m_dyingTree;      // teardown scratch
  std::vector<Component*> m_dyingComponents; // teardown scratch
  std::vector<Ref<GameObject>> m_madeWhileBuilding; // made while Instantiate copies: woken with the copy
  World* m_previous = nullptr;
};

} // namespace Engine
