// A settled world with ropes and a body resting on them steps and casts rays
// without allocating, and so does one recording into a reserved log. The
// library may allocate when new contact pairs appear, so the count starts
// once everything is at rest.
// vexa-test: alloc-counter
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rope.h"
#include "support/AllocCounter.h"
#include "support/PhysicsScenes.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(PhysicsAlloc, SteadyStepsAllocateNothing) {
  PhysicsWorld world;
  VexaTest::AddFloor(world);
  for (float z : {-0.3f, 0.0f, 0.3f}) VexaTest::AddRope(world, {-1.5f, 2, z}, {1.5f, 2, z});
  BodyDesc box = VexaTest::DynamicBody(Collider::Box({0.5f, 0.3f, 0.5f}), 2, {0.2f, 3, 0});
  box.continuousCollision = true;
  BodyHandle resting = world.CreateBody(box);
  world.CreateBody(VexaTest::DynamicBody(Collider::Sphere(0.2f), 1, {3, 1, 0})); // on the floor
  for (int i = 0; i < 150; ++i) world.Step(0.02f);
  ASSERT_GT(world.GetPosition(resting).y, 1.5f);

  VexaTest::AllocationScope scope;
  int hits = 0;
  for (int i = 0; i < 100; ++i) {
    world.Step(0.02f);
    hits += world.Raycast({0, 5, 0}, {0, -1, 0}, 10).has_value();
  }
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_EQ(hits, 100);
}

TEST(PhysicsAlloc, ARecordingWithItsLogReservedNotesStepsWithoutAllocating) {
  PhysicsWorld world;
  PhysicsRecording reserved;
  reserved.Reserve(2000, 8, 8, 8);
  world.StartRecording(std::move(reserved));
  VexaTest::AddFloor(world);
  RopeHandle ropes[3];
  for (int i = 0; i < 3; ++i) ropes[i] = VexaTest::AddRope(world, {-1.5f, 2, 0.3f * i}, {1.5f, 2, 0.3f * i});
  world.CreateBody(VexaTest::DynamicBody(Collider::Box({0.5f, 0.3f, 0.5f}), 2, {0.2f, 3, 0.3f}));
  BodyDesc pusher = VexaTest::DynamicBody(Collider::Sphere(0.2f), 1, {3, 0.5f, 0});
  pusher.type = BodyType::Kinematic;
  BodyHandle moved = world.CreateBody(pusher);
  for (int i = 0; i < 150; ++i) world.Step(0.02f);

  VexaTest::AllocationScope scope;
  for (int i = 0; i < 100; ++i) {
    const float y = 2 + 0.001f * static_cast<float>(i);
    for (int r = 0; r < 3; ++r) world.GetRope(ropes[r])->SetAnchors({-1.5f, y, 0.3f * r}, {1.5f, y, 0.3f * r});
    world.SetPosition(moved, {3, 0.5f + 0.01f * static_cast<float>(i), 0});
    world.Step(0.02f);
  }
  EXPECT_EQ(scope.Count(), 0u);
  EXPECT_EQ(world.StopRecording().Steps(), 250u);
}
