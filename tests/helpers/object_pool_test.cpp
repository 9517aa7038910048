// The object pool: the live instance, start-up pools by mode, hand-out order
// and reuse, destroyed copies, take-back, counts and listings; and the
// template-copy helper over it.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Framework/PrefabHelper.h"
#include "Helpers/ObjectPool.h"
#include "Helpers/ObjectPoolExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using Pooled = ObjectPoolExtensions;

namespace {
// An empty component, enough to give templates something that a copy can be searched for.
struct Part : ComponentOf<Part> {};
// Takes every copy back when its own copy goes back to the pool.
struct RecyclesAllOnDisable : ComponentOf<RecyclesAllOnDisable> {
  // This runs while a copy is being switched off, so when that happens inside a RecycleAll the
  // call re-enters the pool before the outer one has finished.
  void OnDisable() override { ObjectPool::RecycleAll(); }
};

// A small template: a root with a child, each with a component.
GameObject* MakeTemplate(const std::string& name = "line") {
  // The template goes into the current world, and each caller here has its Runner in place before
  // it calls this.
  World& world = World::Current();
  GameObject* root = world.CreateTemplate(name);
  root->AddComponent<Part>();
  GameObject* child = world.CreateTemplate(name + ".pillar");
  child->transform().SetParent(&root->transform());
  child->AddComponent<Part>();
  return root;
}
} // namespace

// The same pointer must come back from the second Spawn, which shows that the copy was reused and
// not made anew. While it waits it is inactive and hangs under the pool's own transform.
TEST(ObjectPool, ARecycledCopyIsHandedOutAgainPlacedWhereAsked) {
  Runner runner;
  GameObject* tmpl = MakeTemplate();
  Pooled::CreatePool(tmpl);
  GameObject* copy = Pooled::Spawn(tmpl);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_TRUE(ObjectPool::IsSpawned(copy));
  EXPECT_EQ(Pooled::CountSpawned(tmpl), 1);

  Pooled::Recycle(copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().parent(), &ObjectPool::instance().transform());
  EXPECT_EQ(Pooled::CountPooled(tmpl), 1);
  EXPECT_EQ(Pooled::CountSpawned(tmpl), 0);

  GameObject* parent = GameObject::Create("parent");
  // The parent stands away from the origin so that local and world placement differ: a local x of
  // 1 is a world x of 11.
  parent->transform().SetPosition({10, 0, 0});
  const Quat turn = Quat::FromEuler({0, 90, 0});
  EXPECT_EQ(Pooled::Spawn(tmpl, &parent->transform(), Vec3{1, 2, 3}, turn), copy);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_EQ(copy->transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(copy->transform().localRotation().y, turn.y, 1e-6);
  EXPECT_EQ(Pooled::CountPooled(tmpl), 0);
}

TEST(ObjectPool, CreatePoolMakesInactiveCopiesOnceAndHandsThemOutInOrder) {
  Runner runner;
  GameObject* tmpl = MakeTemplate();
  Pooled::CreatePool(tmpl, 3);
  Pooled::CreatePool(tmpl, 5); // has a pool: nothing changes
  EXPECT_TRUE(tmpl->activeSelf());
  // This list is a copy taken before any hand-out, so it keeps the original order to compare with.
  ObjectPool::GameObjectList waiting = Pooled::GetPooled(tmpl);
  ASSERT_EQ(waiting.size(), 3u);
  for (auto& copy : waiting) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().childCount(), 1);
  }
  GameObject* first = Pooled::Spawn(tmpl);
  EXPECT_EQ(first, waiting[0].Get());
  // The queue goes from 0, 1, 2 to 1, 2, 0, and the three calls below must return the copies in
  // just that order.
  Pooled::Recycle(first); // back at the end of the list
  EXPECT_EQ(Pooled::Spawn(tmpl), waiting[1].Get());
  EXPECT_EQ(Pooled::Spawn(tmpl), waiting[2].Get());
  EXPECT_EQ(Pooled::Spawn(tmpl), first);
  EXPECT_EQ(ObjectPool::CountAllPooled(), 0);
}

TEST(ObjectPool, DestroyedCopiesAreSkippedOrDropped) {
  Runner runner;
  GameObject* tmpl = MakeTemplate();
  Pooled::CreatePool(tmpl, 2);
  ObjectPool::GameObjectList waiting = Pooled::GetPooled(tmpl);
  // The step is run before the pool is asked again, so that the copy is really gone while its
  // entry is still in the waiting list.
  World::Current().Destroy(waiting[0].Get());
  runner.Step();
  EXPECT_EQ(Pooled::Spawn(tmpl), waiting[1].Get());
  // Zero means the dead entry was removed along with the one handed out, and not left behind in
  // the count.
  EXPECT_EQ(Pooled::CountPooled(tmpl), 0);

  // A handed-out copy destroyed by other code cannot go back to the pool.
  GameObject* extra = Pooled::Spawn(tmpl);
  World::Current().Destroy(extra);
  runner.Step();
  Pooled::RecycleAll(tmpl);
  // Two copies were out, waiting[1] and extra. Only the living one returns to the waiting list,
  // yet both leave the handed-out count.
  EXPECT_EQ(Pooled::CountPooled(tmpl), 1);
  EXPECT_EQ(Pooled::CountSpawned(tmpl), 0);
}

TEST(ObjectPool, UnpooledTemplatesAreNotTrackedAndRecycleDestroysThem) {
  ScopedLogCapture capture;
  Runner runner;
  GameObject* tmpl = MakeTemplate();
  // A template without a pool still gets a copy, just an untracked one. It is held through a Ref
  // because that turns false once the object is destroyed, which a raw pointer could not show.
  Ref<GameObject> copy = Pooled::Spawn(tmpl, Vec3{0, 1, 0});
  EXPECT_FALSE(ObjectPool::IsSpawned(copy.Get()));
  EXPECT_EQ(copy->GetName(), "line(Clone)");
  Pooled::Recycle(copy.Get());
  runner.Step();
  EXPECT_FALSE(copy);
  // The form with an explicit template demands a pool for it; tmpl has none here, so the call
  // throws.
  EXPECT_THROW(ObjectPool::Recycle(GameObject::Create("stray"), tmpl), std::invalid_argument);
  EXPECT_EQ(Pooled::Spawn(Ref<GameObject>()), nullptr);
  // The capture starts at the top of the test, so all the calls above together produced exactly
  // one error.
  EXPECT_EQ(capture->Texts(LogType::Error).size(), 1u);
}

TEST(ObjectPool, ListingsFollowTheContainerRuleAndRecycleAllTakesEverythingBack) {
  Runner runner;
  GameObject* a = MakeTemplate("a");
  GameObject* b = MakeTemplate("b");
  Pooled::CreatePool(a);
  Pooled::CreatePool(b);
  GameObject* a1 = Pooled::Spawn(a);
  GameObject* a2 = Pooled::Spawn(a);
  GameObject* b1 = Pooled::Spawn(b);

  ObjectPool::GameObjectList list{Ref<GameObject>(b1)};
  // With true the copies are added behind what the list already holds, here b1; without it the
  // list is emptied first. Copies are listed in the order they were handed out.
  Pooled::GetSpawned(a, list, true);
  EXPECT_EQ(list, (ObjectPool::GameObjectList{b1, a1, a2}));
  Pooled::GetSpawned(a, list);
  EXPECT_EQ(list, (ObjectPool::GameObjectList{a1, a2}));

  Pooled::RecycleAll(a);
  EXPECT_EQ(Pooled::CountPooled(a), 2);
  EXPECT_EQ(Pooled::CountSpawned(b), 1);
  ObjectPool::RecycleAll();
  // Two copies of a and one of b are waiting now.
  EXPECT_EQ(ObjectPool::CountAllPooled(), 3);

  Ref<GameObject> pooledB(b1);
  // One copy of a is out and one is waiting, so DestroyAll has to deal with both kinds.
  Pooled::Spawn(a);
  Pooled::DestroyAll(a); // recycles the handed-out copy, then destroys every waiting one
  Pooled::DestroyPooled(b);
  runner.Step();
  EXPECT_EQ(ObjectPool::CountAllPooled(), 0);
  EXPECT_FALSE(pooledB);
  EXPECT_NE(Pooled::Spawn(a), nullptr); // the pool itself stays
  // IsSpawned is false for templates without a pool, so true here shows that b's pool also
  // outlived the loss of its copies.
  EXPECT_TRUE(ObjectPool::IsSpawned(Pooled::Spawn(b)));
}

TEST(ObjectPool, ARecycleAllFromADisableHookInsideRecycleAllTakesEachCopyBackOnce) {
  Runner runner;
  GameObject* tmpl = MakeTemplate();
  // The hook is added before any copy is made, so that every copy carries it.
  tmpl->AddComponent<RecyclesAllOnDisable>();
  GameObject* other = MakeTemplate("other");
  Pooled::CreatePool(tmpl);
  Pooled::CreatePool(other);
  for (int i = 0; i < 3; ++i) Pooled::Spawn(tmpl);
  Pooled::Spawn(other);
  // Switching off the first copy with the hook starts an inner RecycleAll that takes back the
  // rest. The outer call must then pass over copies that are already back; otherwise the counts
  // below would not hold.
  ObjectPool::RecycleAll();
  EXPECT_EQ(Pooled::CountSpawned(tmpl), 0);
  EXPECT_EQ(Pooled::CountPooled(tmpl), 3);
  EXPECT_EQ(Pooled::CountPooled(other), 1);
  for (int i = 0; i < 2; ++i) Pooled::Spawn(tmpl);
  // The same re-entry through the form for one template: two copies are out and one is already
  // waiting.
  ObjectPool::RecycleAll(tmpl);
  EXPECT_EQ(Pooled::CountPooled(tmpl), 3);
  // A count alone could include copies that are being destroyed. After a step such copies show up
  // as empty Refs, so only living ones are counted below.
  runner.Step();
  ObjectPool::GameObjectList waiting;
  ObjectPool::GetPooled(tmpl, waiting, false);
  EXPECT_EQ(std::count_if(waiting.begin(), waiting.end(), [](auto& copy) { return bool(copy); }), 3)
      << "a copy taken back twice is destroyed as one from no pool";
}

TEST(ObjectPool, TheLiveInstanceIsFoundOrMadeAndStartupPoolsFollowTheirMode) {
  {
    Runner runner;
    EXPECT_EQ(ObjectPool::instance().GetName(), "ObjectPool");
    // The instance made on first request is kept and returned again.
    EXPECT_EQ(&ObjectPool::instance(), &ObjectPool::instance());
  }
  struct Case {
    ObjectPool::StartupPoolMode mode;
    // Waiting copies expected after loading the scene, after one step and after the manual calls.
    int afterWake, afterStart, afterManualCall;
  };
  for (Case c : {Case{ObjectPool::StartupPoolMode::OnWake, 2, 2, 2},
                 Case{ObjectPool::StartupPoolMode::OnStart, 0, 2, 2},
                 Case{ObjectPool::StartupPoolMode::CallManually, 0, 0, 2}}) {
    Runner runner;
    GameObject* tmpl = MakeTemplate();
    ObjectPool* pool = nullptr;
    // The mode and the list are assigned after AddComponent, so the OnWake case also shows that
    // waking comes later than these assignments. The entry with a null template must be passed
    // over without harm.
    runner.SetBuildList({{"pools", [&](Scene&) {
                            pool = GameObject::Create("Pools")->AddComponent<ObjectPool>();
                            pool->startupPoolMode = c.mode;
                            pool->startupPools = {{2, tmpl}, {1, nullptr}};
                          }}});
    runner.LoadScene(0);
    // A pool that the scene brings along becomes the live instance, and no second one is made.
    EXPECT_EQ(&ObjectPool::instance(), pool);
    EXPECT_EQ(Pooled::CountPooled(tmpl), c.afterWake);
    runner.Step();
    EXPECT_EQ(Pooled::CountPooled(tmpl), c.afterStart);
    // In the first two modes the pools already exist, so these calls must leave 2 and not make 4;
    // with CallManually the first call does the work.
    ObjectPool::CreateStartupPools();
    ObjectPool::CreateStartupPools(); // once only
    EXPECT_EQ(Pooled::CountPooled(tmpl), c.afterManualCall);
  }
}

TEST(PrefabHelper, CopiesGoThroughThePool) {
  ScopedLogCapture capture;
  Runner runner;
  // A null prefab is reported in the log, but not as an error.
  PrefabHelper::SetUpPrefab(nullptr);
  EXPECT_TRUE(capture->Contains("prefab is null"));
  EXPECT_TRUE(capture->Texts(LogType::Error).empty());

  GameObject* tmpl = MakeTemplate();
  tmpl->transform().SetPosition({4, 5, 6});
  tmpl->transform().SetEulerAngles({0, 45, 0});
  PrefabHelper::SetUpPrefab(tmpl, 2);
  EXPECT_EQ(Pooled::CountPooled(tmpl), 2);

  // Clone ignores where the template stands, while CloneTransform takes over its position and
  // rotation.
  GameObject* atOrigin = PrefabHelper::Clone(tmpl);
  EXPECT_EQ(atOrigin->transform().position(), (Vec3{}));
  EXPECT_EQ(atOrigin->transform().parent(), nullptr);
  GameObject* placed = PrefabHelper::CloneTransform(tmpl);
  EXPECT_EQ(placed->transform().position(), (Vec3{4, 5, 6}));
  EXPECT_NEAR(placed->transform().eulerAngles().y, 45.0f, 1e-3);
  // Both prepared copies are out by now, so this third one has to be made on demand.
  Part* part = PrefabHelper::Clone<Part>(tmpl);
  ASSERT_NE(part, nullptr);

  PrefabHelper::Destroy(atOrigin);
  // The pool was empty before, so a count of 1 shows that Destroy gives the copy back instead of
  // destroying it.
  EXPECT_EQ(Pooled::CountPooled(tmpl), 1);
  EXPECT_EQ(PrefabHelper::Clone(tmpl, &placed->transform())->transform().parent(), &placed->transform());
}

TEST(PrefabHelper, CloneRendererShowsTheTemplatesSprite) {
  ScopedLogCapture capture;
  Runner runner;
  GameObject* tmpl = MakeTemplate();
  auto original = Sprite::Create(Texture::WhiteTexture());
  tmpl->AddComponent<SpriteRenderer>(original);
  PrefabHelper::SetUpPrefab(tmpl);
  GameObject* copy = PrefabHelper::Clone(tmpl);
  // The copy goes back with a foreign sprite, and the same copy is handed out next, so
  // CloneRenderer must put the template's sprite back on it.
  copy->GetComponent<SpriteRenderer>()->SetSprite(Sprite::Create(Texture::WhiteTexture()));
  PrefabHelper::Destroy(copy);
  EXPECT_EQ(PrefabHelper::CloneRenderer(tmpl), copy);
  EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->sprite(), original);

  // Without a SpriteRenderer on the template the copy is still returned; the whole test logs one
  // error.
  GameObject* bare = MakeTemplate("bare");
  EXPECT_NE(PrefabHelper::CloneRenderer(bare), nullptr);
  EXPECT_EQ(capture->Texts(LogType::Error).size(), 1u);
}
