// Controllers and Pool (type keys, null handling, default records, handles
// that go empty), the _BaseController accessors, and the component maps.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Json/Json.h"
#include "Framework/Controllers.h"
#include "Framework/GameConfig.h"
#include "Framework/GamePlayGroup.h"
#include "Framework/Pool.h"
#include "Framework/_BaseController.h"
#include "Framework/_EmptyConfig.h"
#include "Framework/_EmptyController.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Vexa;

namespace {
// Serves both the Controllers and the Pool tests. The two registries share no entries, so
// registering one as a controller does not set it in Pool.
struct Widget : ComponentOf<Widget> {};
struct BaseRecord {
  virtual ~BaseRecord() = default;
  int value = 0;
};
// Adds nothing to its base; it exists to be a second Pool key for an object that can be stored
// under either type.
struct DerivedRecord : BaseRecord {};
struct Counter {
  int hits = 0;
};
class NeverDefined; // a controller type that is only declared
} // namespace

TEST(Controllers, KeepsOneControllerPerTypeAndNullsAreLoggedButStored) {
  ScopedLogCapture capture;
  Runner runner;
  auto* first = GameObject::Create("first")->AddComponent<Widget>();
  auto* second = GameObject::Create("second")->AddComponent<Widget>();
  Controllers::Add<Widget>(first);
  // Replaces the entry without touching the first object, which stays alive and is registered
  // again further down.
  Controllers::Add<Widget>(second);
  EXPECT_EQ(Controllers::Get<Widget>(), second);
  // Get must compile for a type that is only declared, and gives null when nothing was registered.
  EXPECT_EQ(Controllers::Get<NeverDefined>(), nullptr);

  // A null add logs an error and still overwrites the entry, so the look-up gives null and not the
  // second widget. Pool::Set treats null the other way and keeps what it had.
  Controllers::Add<Widget>(nullptr);
  EXPECT_EQ(Controllers::Get<Widget>(), nullptr);
  // The full list is compared: the null look-ups above must add nothing at Error level.
  EXPECT_EQ(capture->Texts(LogType::Error), std::vector<std::string>{"add null controller"});

  // Puts a live controller back so that the registered one is what gets destroyed; the second
  // widget survives for the last check.
  Controllers::Add<Widget>(first);
  World::Current().Destroy(&first->gameObject());
  runner.Step();
  EXPECT_EQ(Controllers::Get<Widget>(), nullptr); // a destroyed controller reads as null
  // Require names the type it lacks.
  try {
    // Must throw, since a reference cannot stand for a missing controller; the next line is
    // reached only if it does not.
    Controllers::Require<Widget>();
    ADD_FAILURE() << "Require gave a destroyed controller";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("Controllers: no (anonymous namespace)::Widget is registered"), std::string::npos)
        << e.what();
  }
  Controllers::Add<Widget>(second);
  EXPECT_EQ(&Controllers::Require<Widget>(), second);
}

TEST(Pool, KeysAreTheExactTypeArgumentAndGetMakesADefaultOnce) {
  ScopedLogCapture capture;
  auto derived = std::make_shared<DerivedRecord>();
  derived->value = 7;
  // The type argument is the key, not the object's real type: the record with value 7 is found
  // under BaseRecord, while DerivedRecord gets a default with value 0.
  Pool::Set<BaseRecord>(derived);
  EXPECT_EQ(Pool::Get<BaseRecord>(), derived);
  EXPECT_NE(Pool::Get<DerivedRecord>(), derived); // a separate, default-made entry
  EXPECT_EQ(Pool::Get<DerivedRecord>()->value, 0);

  auto made = Pool::Get<Counter>();
  made->hits = 3;
  EXPECT_EQ(Pool::Get<Counter>(), made);
  // The type is spelled out because a bare nullptr names none.
  Pool::Set<Counter>(nullptr);
  EXPECT_EQ(Pool::Get<Counter>(), made); // a null set changes nothing
  EXPECT_EQ(capture->Texts(LogType::Error), std::vector<std::string>{"Cannot set null object to Pool"});
}

TEST(Pool, HoldsSceneObjectsByHandleAndMakesAnUnattachedOneWhenNoneIsSet) {
  {
    // The inner block ends the runner, and the group with it, before the look-up below. A set
    // entry whose object died reads as null; it does not fall back to a fresh default.
    Runner runner;
    auto* group = GameObject::Create("group")->AddComponent<GamePlayGroup>();
    // This call puts the group into Pool, where GamePlay() then finds it.
    group->LocateGroup();
    EXPECT_EQ(Pool::Get<GamePlayGroup>(), group);
    EXPECT_EQ(_BaseController::GamePlay(), group);
  }
  EXPECT_EQ(Pool::Get<GamePlayGroup>(), nullptr); // destroyed with its world, entry kept

  // Nothing was set for this type, so Pool makes a default that belongs to no game object, and
  // hands out the same one on the next call.
  Widget* fresh = Pool::Get<Widget>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetGameObject(), nullptr);
  EXPECT_EQ(Pool::Get<Widget>(), fresh);
}

TEST(Pool, ADefaultObjectHandedOutEarlyOutlivesTheOneThatReplacesIt) {
  struct Panel : ComponentOf<Panel> {
    // A weak pointer to this member expires when the panel is destroyed, so the test can check the
    // early panel's life without reading through a pointer that might dangle.
    std::shared_ptr<int> lifeWatch = std::make_shared<int>();
  };
  Panel* early = Pool::Get<Panel>(); // as GamePlay() or UI() hand it out before the scene's group registers
  const std::weak_ptr<int> earlyAlive = early->lifeWatch;
  Runner runner;
  auto* registered = GameObject::Create("panel")->AddComponent<Panel>();
  Pool::Set<Panel>(registered);
  EXPECT_EQ(Pool::Get<Panel>(), registered);
  EXPECT_FALSE(earlyAlive.expired()); // the early pointer still points at a live object
}

TEST(BaseController, AccessorsReadTheRegistriesUnlessAnOverrideIsSet) {
  auto player = std::make_shared<PlayerSecret>();
  player->level = 4;
  Pool::Set<PlayerSecret>(player);
  EXPECT_EQ(_BaseController::PlayerData(), player);
  EXPECT_EQ(_BaseController::Game(), Pool::Get<Game>());

  auto other = std::make_shared<PlayerSecret>();
  // A static override that wins over the Pool record while set. It has to be reset, or it would
  // keep hiding the Pool record from later callers.
  _BaseController::m_Player = other;
  EXPECT_EQ(_BaseController::PlayerData(), other);
  _BaseController::m_Player.reset();
  EXPECT_EQ(_BaseController::PlayerData(), player);

  EXPECT_EQ(_BaseController::Services(), nullptr);
  EXPECT_EQ(_BaseController::GameController(), nullptr);
}

TEST(PlayerSecret, ADefaultRecordIsEmpty) {
  PlayerSecret record;
  EXPECT_TRUE(record.lastVersion.empty());
  EXPECT_FALSE(record.isNoAds);
  EXPECT_EQ(record.gold, 0);
  EXPECT_EQ(record.level, 0);
}

TEST(EmptyController, RegistersItselfAndAnswersNone) {
  ScopedLogCapture capture;
  Runner runner;
  auto* controller = GameObject::Create("empty")->AddComponent<_EmptyController>();
  controller->LocateController();
  EXPECT_EQ(Controllers::Get<_EmptyController>(), controller);
  controller->OnEventRaise("NONE", EventParam());
  // The event name must match exactly: the trailing dot makes this another event, so two raises
  // leave one "event none" line.
  controller->OnEventRaise("NONE.", EventParam());
  EXPECT_EQ(capture->Count("event none"), 1u);
}

TEST(ComponentMap, RecyclesLastFreedFirstAndKeepsSnapshotsUntilAChange) {
  ComponentMap<Counter> map;
  EXPECT_TRUE(map.GetArrayObjID()->empty());
  auto a = map.AddNew(10);
  auto b = map.AddNew(20);
  a->hits = 1;
  const auto array = map.GetArrayObjID();
  EXPECT_EQ(*array, (std::vector<int>{10, 20}));
  // With no change in between, the same array is handed out again, not an equal copy.
  EXPECT_EQ(map.GetArrayObjID(), array);
  const std::vector<int>& list = map.GetListObjID();
  EXPECT_EQ(list, (std::vector<int>{10, 20}));

  map.Remove(99); // absent: nothing happens
  EXPECT_EQ(map.GetListObjID(), (std::vector<int>{10, 20}));
  // Freed items are reused last in, first out: the item of 20 was freed last, so ID 1 gets b and
  // ID 2 gets a, still with hits 1. Callers must reset reused items themselves.
  map.RemoveAll(); // frees 10 then 20
  // Same address as before: the list reference follows the map as it changes, unlike the array,
  // which is a snapshot.
  EXPECT_EQ(&map.GetListObjID(), &list);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(map.AddNew(1), b);
  auto reused = map.AddNew(2);
  EXPECT_EQ(reused, a);
  EXPECT_EQ(reused->hits, 1); // state is not reset
}

TEST(ComponentMap, DuplicateAddAndMissingGetThrowAndLeaveTheMapAlone) {
  ComponentMap<Counter> map;
  auto kept = map.AddNew(5);
  EXPECT_THROW(map.Add(5, std::make_shared<Counter>()), std::invalid_argument);
  EXPECT_EQ(map.Get(5), kept);
  EXPECT_THROW(map.Get(6), std::out_of_range);
  // Neither failed call left a trace: 5 is still there once, and asking for 6 did not create it.
  EXPECT_EQ(*map.GetArrayObjID(), std::vector<int>{5});
}

TEST(ComponentMap, AChangeHandsOutANewArrayAndLeavesTheHeldOneAsItWas) {
  ComponentMap<Counter> map;
  map.AddNew(1);
  map.AddNew(2);
  const auto held = map.GetArrayObjID();
  std::vector<int> seen;
  // The held array keeps its contents through the changes. ID 1 adds 11 and removes 1, ID 2 adds
  // 12 and removes 2; the walk sees 1 and 2, while the map ends with 11 and 12.
  for (int id : *held) { // changing the map while walking its array
    seen.push_back(id);
    map.AddNew(id + 10);
    map.Remove(id);
    EXPECT_NE(map.GetArrayObjID(), held);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  EXPECT_EQ(*held, (std::vector<int>{1, 2}));
  EXPECT_EQ(*map.GetArrayObjID(), (std::vector<int>{11, 12}));
}

TEST(Pool, NewMapsAreIndependentAndEveryMapIsSwept) {
  struct Tag {};
  auto shared = Pool::GetMap<Tag>();
  EXPECT_EQ(Pool::GetMap<Tag>(), shared);
  std::shared_ptr<ComponentMap<Tag>> own;
  own = Pool::NewMap(own);
  // Passing a map that is already set still yields a new one; the argument is neither returned nor
  // shared.
  auto another = Pool::NewMap(own);
  EXPECT_NE(own, another);
  EXPECT_NE(own, shared);
  for (auto& map : {shared, own, another}) {
    map->AddNew(1);
    map->AddNew(2);
  }
  another->AddNew(3);
  // Reaches the shared map and both made by NewMap, taking ID 1 out of each and leaving ID 2.
  Pool::Remove(1);
  for (auto& map : {shared, own, another})
    EXPECT_FALSE(map->IsContain(1));
  EXPECT_TRUE(own->IsContain(2));
  Pool::RemoveAll();
  for (auto& map : {shared, own, another})
    EXPECT_TRUE(map->GetArrayObjID()->empty());
}

TEST(Records, DeclareTheirFieldsForJsonInOrder) {
  PlayerSecret player;
  player.lastVersion = "1.4.2";
  player.gold = 30;
  player.level = 12;
  player.stars = {3, 1};
  // The whole text is compared, so renaming, reordering or adding a field, or changing a default
  // such as soundOn, breaks this check.
  EXPECT_EQ(Json::ToJson(player),
            R"({"lastVersion":"1.4.2","isNoAds":false,"gold":30,"level":12,"recordVersion":0,"reachedLevel":0,)"
            R"("stars":[3,1],"soundOn":true,"musicOn":true,"vibrationOn":true,"pillarMatsOwned":[],)"
            R"("ropeMatsOwned":[],"pillarMat":0,"ropeMat":0})");
  // Input may leave fields out and give them in another order than the record declares.
  const auto back = Json::FromJson<PlayerSecret>(R"({"level":3,"isNoAds":true})");
  EXPECT_EQ(back.level, 3);
  EXPECT_TRUE(back.isNoAds);

  Game game;
  game.timeDelayFullAds = 30.0f;
  game.ropeMat = 2;
  EXPECT_EQ(Json::ToJson(game),
            R"({"isDebugReset":false,"emptyData":0,"timeDelayFullAds":30,"pillarMat":0,"ropeMat":2})");
  GameConfig config;
  // An unset pointer is written as null, not left out; once set, the record it points to is
  // written in place.
  EXPECT_EQ(Json::ToJson(config), R"({"emptyConfig":null})");
  config.emptyConfig = std::make_shared<_EmptyConfig>(_EmptyConfig{7});
  EXPECT_EQ(Json::ToJson(config), R"({"emptyConfig":{"configData":7}})");
}
