// Structural changes game hooks make while objects are destroyed, deactivated
// or copied: what survives, what goes with the dying tree, and that no list
// keeps a freed object (the world's self-check after every frame).
#include "Engine/Core/Log.h"
#include "Engine/Core/RoutineScheduler.h"
#include "Engine/Physics/ColliderComponents.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Runtime/Runner.h"
#include "support/Recorder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Engine;
using VexaTest::Journal;
using VexaTest::Recorder;
using Strings = std::vector<std::string>;

namespace {

// Runs the given calls from its hooks.
struct Hooks : ComponentOf<Hooks> {
  // The callbacks start out empty, and the hooks test for that because calling an empty
  // std::function throws. Each gets the component itself, so a test can reach the object being
  // torn down.
  std::function<void(Hooks&)> onAwake, onDisable, onDestroy;
  int updates = 0;
  void Awake() override {
    if (onAwake) onAwake(*this);
  }
  void Update() override { ++updates; }
  void OnDisable() override {
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

// Copying it throws when told to.
struct CopyThrows : ComponentOf<CopyThrows> {
  // Shared by all instances, because the copy being made has no other way to be told. A test must
  // set it back to 0, or later copies throw too.
  static inline int throwKind = 0; // 0 none, 1 std::exception, 2 another value
  CopyThrows() = default;
  // The base is copied before the throw, so the failure hits in the middle of building the new
  // component.
  CopyThrows(const CopyThrows& other) : ComponentOf<CopyThrows>(other) {
    if (throwKind == 1) throw std::runtime_error("copy failed");
    if (throwKind == 2) throw 5;
  }
};

// Has no end of its own, so it goes away only when something stops it.
Routine Forever() {
  for (;;) co_await NextFrame();
}

using Hook = std::function<void(Hooks&)> Hooks::*;
// Names a hook by pointer to member, so one test body can assign its callback to either OnDisable
// or OnDestroy through hooks->*h.hook.
struct NamedHook {
  const char* name;
  Hook hook;
};
const NamedHook kTeardownHooks[] = {{"OnDisable", &Hooks::onDisable}, {"OnDestroy", &Hooks::onDestroy}};

bool Contains(const std::vector<GameObject*>& list, const GameObject* go) {
  return std::find(list.begin(), list.end(), go) != list.end();
}

} // namespace

TEST(Teardown, ChildLeavingItsDyingParentFromAHookSurvivesWhereItWent) {
  for (const NamedHook& h : kTeardownHooks)
    for (bool toRoot : {true, false}) {
      SCOPED_TRACE(std::string(h.name) + (toRoot ? " to the root" : " to another parent"));
      Runner runner;
      GameObject* parent = GameObject::Create("parent");
      GameObject* other = GameObject::Create("other");
      GameObject* child = GameObject::Create("child");
      child->transform().SetParent(&parent->transform());
      auto* hooks = child->AddComponent<Hooks>();
      hooks->*h.hook = [&](Hooks& self) { self.transform().SetParent(toRoot ? nullptr : &other->transform()); };
      // Taken before the destroy, so it can tell whether the child was freed. The raw pointer may
      // be used again only after the assertion on it.
      Ref<GameObject> kept(child);
      // Only marks the tree. The teardown, and with it the hook, runs in the following Step.
      runner.world().Destroy(parent);
      runner.Step();
      ASSERT_TRUE(kept);
      EXPECT_FALSE(child->IsDestroyRequested());
      EXPECT_EQ(runner.world().CheckConsistency(), "");
      if (toRoot) EXPECT_TRUE(Contains(runner.world().ActiveScene()->RootObjects(), child));
      else EXPECT_EQ(child->transform().parent(), &other->transform());
      // The callback refers to local variables that go out of scope before the runner does, so it
      // must not be left to run in the runner's own teardown.
      hooks->*h.hook = nullptr;
      const int before = hooks->updates;
      runner.Step();
      EXPECT_EQ(hooks->updates, before + 1); // it runs on
    }
}

TEST(Teardown, ObjectsJoiningADyingTreeGoWithIt) {
  // Moved under the dying tree, made under it, copied under it: all go.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Runner runner;
    GameObject* dying = GameObject::Create("dying");
    GameObject* outsider = GameObject::Create("outsider");
    Ref<GameObject> joined;
    // Runs while the tree is already being taken down, so the new child arrives after the destroy
    // request was made for the others.
    dying->AddComponent<Hooks>()->onDestroy = [&](Hooks& self) {
      if (way == 0) outsider->transform().SetParent(&self.transform());
      // The pointer is moved on to the copy, so that joined follows the copy and not the original,
      // which stays outside the tree.
      if (way == 1) outsider = World::Current().Instantiate(*outsider, &self.transform());
      if (way == 2) GameObject::Create("late")->transform().SetParent(&self.transform());
      // The dying object had no children before, so child 0 is the object just made.
      joined = way == 2 ? Ref<GameObject>(&self.transform().GetChild(0).gameObject()) : Ref<GameObject>(outsider);
    };
    runner.world().Destroy(dying);
    runner.Step();
    EXPECT_FALSE(joined);
    EXPECT_EQ(runner.world().CheckConsistency(), "");
  }
}

TEST(Teardown, ComponentAddedToADyingObjectIsNeverWokenAndGoesWithIt) {
  for (const NamedHook& h : kTeardownHooks) {
    SCOPED_TRACE(h.name);
    Journal j;
    Runner runner;
    GameObject* go = GameObject::Create("go");
    Ref<Component> added;
    go->AddComponent<Hooks>()->*h.hook = [&](Hooks& self) {
      // The hook runs while its own object is being torn down, so growth of the component list
      // must not upset a walk over it. The reference keeps the last of the eight.
      for (int i = 0; i < 8; ++i) added = self.gameObject().AddComponent<Recorder>(&j, "added"); // regrows the list
    };
    runner.world().Destroy(go);
    runner.Step();
    EXPECT_FALSE(added);
    // A Recorder writes to the journal when it wakes or is enabled, so an empty one shows that
    // none of the eight got that far.
    EXPECT_EQ(j, Strings{});
    EXPECT_EQ(runner.world().CheckConsistency(), "");
    runner.Step(); // the update list holds no freed component
  }
}

TEST(Teardown, ObjectMadeWhileALoadTearsTheOldSceneDownBelongsToTheNewOne) {
  // Declared before the runner and so destroyed after it. Recorders hold its address and may still
  // write during the runner's teardown.
  Journal j;
  Runner runner;
  GameObject* made = nullptr;
  runner.SetBuildList({{"old", [&](Scene&) {
                          GameObject::Create("old")->AddComponent<Hooks>()->onDestroy = [&](Hooks&) {
                            // No scene is named here, and the old one is on its way out, so the
                            // world has to pick the owner itself.
                            made = GameObject::Create("made");
                            made->AddComponent<Recorder>(&j, "made");
                          };
                        }},
                       {"new", [](Scene&) {}}});
  runner.LoadScene(0);
  runner.world().LoadScene(1);
  runner.Step();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetScene(), runner.world().ActiveScene());
  EXPECT_EQ(runner.world().ActiveScene()->GetName(), "new");
  EXPECT_EQ(j, (Strings{"made:awake", "made:enable"})); // woken with the new scene
  runner.world().Destroy(made);
  runner.Step();
  EXPECT_EQ(runner.world().CheckConsistency(), "");
}

TEST(Teardown, InstantiateUnderTheOriginalsOwnTreeCopiesTheTreeOnce) {
  Runner runner;
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  b->transform().SetParent(&a->transform());
  // The target lies inside the tree being copied. The result is a, b, copy of a, copy of b; a copy
  // that followed the live tree would meet its own output and go on.
  GameObject* copy = runner.world().Instantiate(*a, &b->transform());
  EXPECT_EQ(copy->transform().parent(), &b->transform());
  ASSERT_EQ(copy->transform().childCount(), 1);
  EXPECT_EQ(copy->transform().GetChild(0).childCount(), 0);
  // The original b gained the copy and nothing else.
  EXPECT_EQ(b->transform().childCount(), 1);
  EXPECT_EQ(runner.world().CheckConsistency(), "");
}

TEST(Teardown, DestroyingARigidbodyLeavesTheObjectAsAStaticCollider) {
  Runner runner;
  GameObject* box = GameObject::Create("box");
  box->AddComponent<BoxCollider>();
  auto* body = box->AddComponent<Rigidbody>();
  runner.StepFrames(3);
  runner.world().Destroy(Ref<Component>(body));
  runner.Step(); // it falls on until the end of this frame
  const float fallen = box->transform().position().y;
  // Proves that the body really moved, without which the equality below would mean nothing.
  EXPECT_LT(fallen, 0.0f);
  runner.StepFrames(5); // a freed component written through shows under the sanitizers
  // Exact equality is intended: with the body gone, nothing may write the position any more, not
  // even by a rounding step.
  EXPECT_EQ(box->transform().position().y, fallen);
  EXPECT_EQ(runner.world().CheckConsistency(), "");
}

TEST(Teardown, ThrowingCopyLeavesTheWorldAsItWas) {
  for (int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    Journal j;
    Runner runner;
    GameObject* original = GameObject::Create("original");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&original->transform());
    // Placed on the child, so the copy of the parent has already begun when the exception comes
    // and has to be undone.
    child->AddComponent<CopyThrows>();
    const std::size_t roots = runner.world().ActiveScene()->RootObjects().size();
    CopyThrows::throwKind = kind;
    // Kind 2 throws an int, which a handler for std::exception alone would miss, so cleanup must
    // not depend on the type.
    EXPECT_ANY_THROW(runner.world().Instantiate(*original));
    CopyThrows::throwKind = 0;
    EXPECT_EQ(runner.world().ActiveScene()->RootObjects().size(), roots);
    EXPECT_EQ(original->transform().childCount(), 1);
    EXPECT_EQ(runner.world().CheckConsistency(), "");
    // Waking is checked without a step: awake and enable must come straight from adding the
    // component, even after the aborted copy.
    GameObject::Create("later")->AddComponent<Recorder>(&j, "later");
    EXPECT_EQ(j, (Strings{"later:awake", "later:enable"})); // objects wake again
  }
}

TEST(Teardown, ChildTakenOutOfATreeDueForDestroySurvivesAndCanBeDestroyedLater) {
  Runner runner;
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child");
  child->transform().SetParent(&parent->transform());
  auto* hooks = child->AddComponent<Hooks>();
  runner.Step();
  runner.world().Destroy(parent);
  // The request covers the whole tree at once, before the frame that carries it out.
  EXPECT_TRUE(child->IsDestroyRequested());
  // Leaving the tree withdraws the request for the child, since it came only from the parent.
  child->transform().SetParent(nullptr);
  EXPECT_FALSE(child->IsDestroyRequested());
  runner.Step();
  Ref<GameObject> kept(child);
  ASSERT_TRUE(kept);
  // One update from each of the two steps, so the withdrawn request cost the child no frame.
  EXPECT_EQ(hooks->updates, 2);
  runner.world().Destroy(kept);
  runner.Step();
  EXPECT_FALSE(kept);
  EXPECT_EQ(runner.world().CheckConsistency(), "");
}

TEST(Teardown, RoutineStartedFromATeardownHookIsRefusedAndNoneOutlivesItsOwner) {
  ScopedLogCapture capture;
  Runner runner;
  GameObject* go = GameObject::Create("go");
  auto* hooks = go->AddComponent<Hooks>();
  hooks->onDestroy = [](Hooks& self) { self.StartCoroutine(Forever()); };
  // Started while the object is alive, so it is accepted and must be stopped with its owner. The
  // one in the hook is refused, which accounts for the single error.
  hooks->StartCoroutine(Forever());
  runner.world().Destroy(go);
  runner.Step();
  EXPECT_EQ(runner.world().Routines().RoutineCount(), 0u);
  ASSERT_EQ(capture->Texts(LogType::Error).size(), 1u);
  EXPECT_NE(capture->Texts(LogType::Error)[0].find("is being destroyed"), std::string::npos);
}

TEST(Teardown, ReactivatedFromItsOwnOnDisableTheObjectsOtherComponentsStayEnabled) {
  Journal j;
  Runner runner;
  GameObject* go = GameObject::Create("go");
  // Switches the object back on in the middle of being switched off, before the second component
  // has had its turn.
  go->AddComponent<Hooks>()->onDisable = [](Hooks& self) { self.gameObject().SetActive(true); };
  go->AddComponent<Recorder>(&j, "later");
  // Drops the awake and enable entries from setup, so whatever follows comes from the SetActive
  // call.
  j.clear();
  go->SetActive(false);
  EXPECT_TRUE(go->activeInHierarchy());
  // Neither a disable nor a second enable: the Recorder never left its enabled state.
  EXPECT_EQ(j, Strings{});
  runner.Step();
  EXPECT_EQ(VexaTest::Only(j, "update"), Strings{"later:update"});
}

TEST(Teardown, TemplateMovedIntoASceneWakesStartsAndUpdates) {
  Journal j;
  Runner runner;
  GameObject* scene = GameObject::Create("scene");
  GameObject* tmpl = runner.world().CreateTemplate("template");
  tmpl->AddComponent<Recorder>(&j, "t");
  tmpl->transform().SetParent(&scene->transform());
  // Both entries are there before any step, so moving under a scene object is enough to wake the
  // component.
  EXPECT_EQ(j, (Strings{"t:awake", "t:enable"}));
  runner.Step();
  EXPECT_EQ(VexaTest::Only(j, "update"), Strings{"t:update"});
  // Start runs once, in the same frame as the first update.
  EXPECT_EQ(VexaTest::Only(j, "start"), Strings{"t:start"});
  EXPECT_EQ(runner.world().CheckConsistency(), "");
}

TEST(Teardown, SceneObjectIsNotPutUnderATemplate) {
  ScopedLogCapture capture;
  Runner runner;
  GameObject* go = GameObject::Create("go");
  GameObject* tmpl = runner.world().CreateTemplate("template");
  go->transform().SetParent(&tmpl->transform());
  // The refused move changes nothing: the object remains a root and one error is logged.
  EXPECT_EQ(go->transform().parent(), nullptr);
  EXPECT_EQ(capture->Texts(LogType::Error).size(), 1u);
}

TEST(Teardown, TemplateMovedUnderATemplateDueForDestroyGoesWithIt) {
  Runner runner;
  GameObject* dying = runner.world().CreateTemplate("dying");
  GameObject* joining = runner.world().CreateTemplate("joining");
  Ref<GameObject> joined(joining);
  runner.world().Destroy(dying);
  // The mirror image of leaving a marked tree: joining one passes the request on immediately,
  // which the next check sees before any step.
  joining->transform().SetParent(&dying->transform());
  EXPECT_TRUE(joining->IsDestroyRequested());
  EXPECT_EQ(runner.world().CheckConsistency(), "");
  runner.Step();
  EXPECT_FALSE(joined);
}
