// Physics in the scene: bodies built from Rigidbody and collider components,
// transforms following the simulation, kinematic release, ray casts against
// layers, collision starts delivered to both objects, and scene ropes.
#include "Engine/Assets/TemplateJson.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Physics/ColliderComponents.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/RopeComponent.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// Counts the collision starts delivered to its object and keeps the name of the last other object,
// or an empty name when the collision has none.
struct ContactCounter : ComponentOf<ContactCounter> {
  int contacts = 0;
  std::string lastOther;
  void OnCollisionEnter(const Collision& c) override {
    ++contacts;
    lastOther = c.other ? c.other->GetName() : "";
  }
};

// The box is 1 thick and centred at y = -0.5, which puts its top at y = 0. Expected heights in
// these tests are measured from there.
GameObject* MakeFloor(int layer = 3) {
  auto* floor = GameObject::Create("floor");
  floor->SetLayer(layer);
  floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
  floor->transform().SetPosition({0, -0.5f, 0});
  return floor;
}

// The sides are 0.5 long, so a box lying flat on the floor has its centre at y = 0.25.
GameObject* MakeBox(const char* name, Vec3 at, bool kinematic) {
  auto* box = GameObject::Create(name);
  box->transform().SetPosition(at);
  box->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
  auto* rb = box->AddComponent<Rigidbody>();
  rb->SetKinematic(kinematic);
  return box;
}
} // namespace

TEST(PhysicsScene, KinematicHangsUntilReleasedThenRestsOnTheFloorReportingContactsToBoth) {
  Runner runner;
  auto* floorCounter = MakeFloor()->AddComponent<ContactCounter>();
  GameObject* box = MakeBox("box", {0, 2, 0}, true);
  auto* boxCounter = box->AddComponent<ContactCounter>();
  runner.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(box->transform().position().y, 2.0f);
  box->GetComponent<Rigidbody>()->SetKinematic(false);
  runner.StepSeconds(2.0);
  EXPECT_NEAR(box->transform().position().y, 0.25f, 0.02f);
  EXPECT_GE(floorCounter->contacts, 1); // a landing may bounce and touch again
  // One contact must reach both objects, so the counts agree however often the box bounces.
  EXPECT_EQ(boxCounter->contacts, floorCounter->contacts);
  EXPECT_EQ(floorCounter->lastOther, "box");
  EXPECT_EQ(boxCounter->lastOther, "floor");
}

TEST(PhysicsScene, ACollisionHookThatThrowsAnyValueIsLoggedWithItsObjectAndTheOtherStillHearsOfIt) {
  // An int is not a std::exception, so a handler that caught only that type would let this one
  // escape.
  struct ThrowsOnContact : ComponentOf<ThrowsOnContact> {
    void OnCollisionEnter(const Collision&) override { throw 11; }
  };
  ScopedLogCapture capture;
  Runner runner;
  auto* floorCounter = MakeFloor()->AddComponent<ContactCounter>();
  MakeBox("box", {0, 1, 0}, false)->AddComponent<ThrowsOnContact>();
  runner.StepSeconds(1.0);
  EXPECT_GE(floorCounter->contacts, 1);
  const auto lines = capture->Lines();
  // The floor's counter gives the number of contacts, and the throwing hook must log once for
  // each. An extra line from elsewhere would fail this too.
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(floorCounter->contacts)); // one line per contact
  for (const LogLine& line : lines) {
    EXPECT_EQ(line.type, LogType::Exception);
    EXPECT_EQ(line.context, "box");
  }
}

TEST(PhysicsScene, RaycastHitsTheFloorLayerOnly) {
  Runner runner;
  MakeFloor(3);
  // The blocker hangs on the ray's path, between the origin at y = 10 and the floor, but on layer
  // 5.
  MakeBox("blocker", {1, 1, 1}, true)->SetLayer(5);
  SceneRaycastHit hit;
  const Vec3 origin{1, 10, 1}, down{0, -1, 0};
  // No step has run yet, so the cast itself has to find objects that were only just created. With
  // only bit 3 set, the ray passes through the blocker.
  ASSERT_TRUE(Physics::Raycast(origin, down, hit, 100.0f, 1u << 3));
  EXPECT_EQ(hit.gameObject->GetName(), "floor");
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4);
  EXPECT_NEAR(hit.distance, 10.0f, 1e-4);
  // With both layers in the mask the blocker wins: its top is at y = 1.25, 8.75 from the origin,
  // against 10 for the floor.
  ASSERT_TRUE(Physics::Raycast(origin, down, hit, 100.0f, (1u << 3) | (1u << 5)));
  EXPECT_EQ(hit.gameObject->GetName(), "blocker");
  EXPECT_FALSE(Physics::Raycast(origin, down, hit, 5.0f, 1u << 3)); // out of reach
}

TEST(PhysicsScene, MovedTransformsMoveTheirBodiesAndDestroyedObjectsLeave) {
  Runner runner;
  GameObject* floor = MakeFloor();
  runner.Step();
  // The top moves to -5.5 + 0.5 = -5. The cast below comes before the next step, so it must pick
  // up the changed transform by itself.
  floor->transform().SetPosition({0, -5.5f, 0});
  SceneRaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, -5.0f, 1e-4);
  World::Current().Destroy(floor);
  // The step gives the destroyed object time to leave. After it, neither the ray nor the body
  // count may find anything.
  runner.Step();
  EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(runner.physics().world().BodyCount(), 0u);
}

TEST(PhysicsScene, InstantiatedCompoundFallsAsOneBody) {
  Runner runner;
  MakeFloor();
  GameObject* tmpl = World::Current().CreateTemplate("dumbbell");
  tmpl->AddComponent<Rigidbody>()->mass = 2.0f;
  // The balls are children without a Rigidbody of their own, so their colliders belong to the body
  // of the parent.
  for (float x : {-0.5f, 0.5f}) {
    GameObject* end = World::Current().CreateTemplate("end");
    end->transform().SetParent(&tmpl->transform());
    end->transform().SetLocalPosition({x, 0, 0});
    end->AddComponent<SphereCollider>()->radius = 0.2f;
  }
  GameObject* copy = World::Current().Instantiate(*tmpl);
  copy->transform().SetPosition({0, 1, 0});
  runner.StepSeconds(2.0);
  // The template also has a Rigidbody and colliders, yet it adds no body: only its instantiated
  // copy is simulated.
  EXPECT_EQ(runner.physics().world().BodyCount(), 2u); // the floor and one compound
  // The copy comes to rest on both balls, so its origin ends one radius, 0.2, above the floor.
  EXPECT_NEAR(copy->transform().position().y, 0.2f, 0.02f);
  // The children must follow the simulated parent and keep their spacing, from -0.5 to 0.5.
  EXPECT_NEAR(copy->transform().GetChild(1).position().x - copy->transform().GetChild(0).position().x, 1.0f, 1e-3);
}

TEST(PhysicsScene, RopeFollowsItsAnchorsAndTheCursorSetsItsLength) {
  Runner runner;
  auto* start = GameObject::Create("start");
  auto* end = GameObject::Create("end");
  // Both anchors begin at the same point. Thirty moves of 0.1 then take the end from x = -1 to x =
  // 2, which is where the final length of 3 comes from.
  start->transform().SetPosition({-1, 1.25f, 0});
  end->transform().SetPosition({-1, 1.25f, 0});
  auto* holder = GameObject::Create("rope");
  auto* rope = holder->AddComponent<RopeComponent>();
  rope->startAnchor = &start->transform();
  rope->endAnchor = &end->transform();
  auto* cursor = holder->AddComponent<RopeCursor>();
  cursor->rope = rope;
  cursor->ChangeLength(rope->RecalculateRestLength());
  runner.Step(0.02); // the rope is made at the first fixed step
  ASSERT_NE(rope->SimulatedRope(), nullptr);
  for (int i = 0; i < 30; ++i) { // drag the far end out, lengthening as a player would
    end->transform().SetPosition({-1 + 0.1f * static_cast<float>(i + 1), 1.25f, 0});
    // The length is set after the anchor moves and before the step, so the rope is simulated with
    // a length that fits its new span.
    cursor->ChangeLength(rope->RecalculateRestLength());
    runner.Step(0.02);
  }
  // Further frames with still anchors let the rope settle before its length and end points are
  // read.
  runner.StepFrames(30, 0.02);
  EXPECT_NEAR(rope->RestLength(), 3.0f, 0.01f);
  auto points = rope->Points();
  ASSERT_GE(points.size(), 20u);
  EXPECT_NEAR(points.back().x, 2.0f, 1e-3);
  EXPECT_NEAR(points.front().x, -1.0f, 1e-3);
}

TEST(PhysicsScene, TemplateFilesCarryBodiesCollidersAndRopes) {
  Runner runner;
  ScopedLogCapture capture;
  const auto j = nlohmann::json::parse(R"({
    "name": "Line",
    "components": [{"type": "Rigidbody", "mass": 1, "kinematic": true},
                   {"type": "Rope", "start": "Start", "end": "End", "spacing": 0.1},
                   {"type": "RopeCursor", "rope": ""}],
    "children": [
      {"name": "Start", "components": [{"type": "CylinderCollider", "radius": 0.1, "height": 1}]},
      {"name": "End", "transform": {"position": [2, 0, 0]},
       "components": [{"type": "CylinderCollider", "radius": 0.1, "height": 1}]},
      {"name": "Bad", "components": [{"type": "Rope", "start": "Nowhere", "end": "End"}]}
    ]})");
  // The child named Bad refers to an anchor that does not exist. That costs one logged error,
  // while the rest of the template still loads.
  GameObject* tmpl = LoadTemplate(j, "line.json");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(capture->Texts(LogType::Error).size(), 1u); // the rope with a missing anchor
  GameObject* line = World::Current().Instantiate(*tmpl);
  auto* rope = line->GetComponent<RopeComponent>();
  ASSERT_NE(rope, nullptr);
  // The anchor must point into the copy. A reference still aimed at the template's own child would
  // fail here.
  EXPECT_EQ(rope->endAnchor.Get(), &line->transform().GetChild(1));
  line->GetComponent<RopeCursor>()->ChangeLength(rope->RecalculateRestLength());
  runner.Step(0.02);
  EXPECT_EQ(runner.physics().world().BodyCount(), 1u); // one kinematic compound of both pillars
  // The End child stands at x = 2 and Start is given no offset, so the anchors are 2 apart.
  EXPECT_NEAR(rope->RestLength(), 2.0f, 1e-3);
}
