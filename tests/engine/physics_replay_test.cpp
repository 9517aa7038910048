// A physics world recorded while a scene plays through the player loop, and
// the log replayed into a fresh world: every body and rope point must end on
// the same floats, bit for bit.
#include "Engine/Core/World.h"
#include "Engine/Physics/ColliderComponents.h"
#include "Engine/Physics/PhysicsReplay.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Physics/Rigidbody.h"
#include "Engine/Physics/RopeComponent.h"
#include "Engine/Runtime/Runner.h"
#include "support/PhysicsScenes.h"
#include "support/ReplayDifferences.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace Engine;

namespace {

// A line as the game makes one: a kinematic body of two pillars, a rope
// between them that passes through them, and a cursor for its length.
struct Line {
  GameObject* root;
  Transform* end;
  RopeComponent* rope;
  RopeCursor* cursor;
};

constexpr int kLineLayer = 5;

Line MakeLine(float z) {
  auto* root = GameObject::Create("line");
  root->SetLayer(kLineLayer);
  root->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* start = GameObject::Create("start");
  auto* end = GameObject::Create("end");
  for (GameObject* pillar : {start, end}) {
    pillar->transform().SetParent(&root->transform());
    auto* cylinder = pillar->AddComponent<CylinderCollider>();
    cylinder->radius = 0.1f;
    cylinder->height = 2.5f;
  }
  start->transform().SetPosition({-1.5f, 1.25f, z});
  end->transform().SetPosition({-1.5f, 1.25f, z});
  auto* rope = root->AddComponent<RopeComponent>();
  rope->settings.collisionMask = ~(1u << kLineLayer); // not its own pillars
  rope->startAnchor = &start->transform();
  rope->endAnchor = &end->transform();
  auto* cursor = root->AddComponent<RopeCursor>();
  cursor->rope = rope;
  return {root, &end->transform(), rope, cursor};
}

GameObject* MakeBody(const char* name, Vec3 at, bool kinematic) {
  auto* go = GameObject::Create(name);
  go->transform().SetPosition(at);
  go->AddComponent<BoxCollider>()->size = {0.6f, 0.3f, 0.6f};
  auto* rb = go->AddComponent<Rigidbody>();
  rb->mass = 3;
  rb->SetKinematic(kinematic);
  return go;
}

} // namespace

TEST(PhysicsReplay, AScenePlayedThroughTheLoopReplaysToTheSameFloats) {
  Runner runner;
  PhysicsWorld& recorded = runner.physics().world();
  recorded.StartRecording();
  auto* floor = GameObject::Create("floor");
  floor->AddComponent<BoxCollider>()->size = {20, 1, 20};
  floor->transform().SetPosition({0, -0.5f, 0});
  Line lines[] = {MakeLine(-0.25f), MakeLine(0.25f)};
  GameObject* dropped = MakeBody("dropped", {0.1f, 4, 0}, true);
  GameObject* pusher = MakeBody("pusher", {3, 0.15f, 0}, true);
  GameObject* doomed = MakeBody("doomed", {-4, 1, 0}, false);
  runner.Step(0.02);

  for (int i = 0; i < 30; ++i) { // drag the far pillars out, lengthening the ropes
    for (Line& line : lines) {
      const Vec3 p = line.end->position();
      line.end->SetPosition({p.x + 0.1f, p.y, p.z});
      line.cursor->ChangeLength(line.rope->RecalculateRestLength());
      runner.physics().MoveColliders(*line.root); // the pillar within the line's body
    }
    runner.Step(0.02);
  }
  dropped->GetComponent<Rigidbody>()->SetKinematic(false);
  dropped->GetComponent<Rigidbody>()->SetVelocity({0, -1, 0});
  for (int i = 0; i < 150; ++i) {
    pusher->transform().SetPosition({3 - 0.01f * static_cast<float>(i), 0.15f, 0});
    pusher->transform().SetRotation(Quat::AngleAxis(static_cast<float>(i), {0, 1, 0}));
    if (i == 60) World::Current().Destroy(Ref<GameObject>(doomed));
    runner.Step(1.0 / 60.0);
  }
  ASSERT_GT(dropped->transform().position().y, 0.5f); // caught by the ropes
  ASSERT_LT(dropped->transform().position().y, 1.5f);

  const PhysicsRecording log = recorded.StopRecording();
  std::set<PhysicsCallKind> kinds;
  for (const PhysicsCall& call : log.calls) kinds.insert(call.kind);
  for (PhysicsCallKind wanted :
       {PhysicsCallKind::CreateBody, PhysicsCallKind::DestroyBody, PhysicsCallKind::SetPosition,
        PhysicsCallKind::SetRotation, PhysicsCallKind::SetKinematic, PhysicsCallKind::SetLinearVelocity,
        PhysicsCallKind::MoveColliders, PhysicsCallKind::CreateRope, PhysicsCallKind::SetRopeAnchors,
        PhysicsCallKind::ChangeRopeLength, PhysicsCallKind::Step})
    EXPECT_TRUE(kinds.count(wanted)) << "no call of kind " << static_cast<int>(wanted);

  PhysicsReplay replay(log);
  replay.Run();
  EXPECT_EQ(replay.world().BodyCount(), 5u); // the floor, two lines, the dropped body and the pusher
  for (const std::string& difference : VexaTest::ReplayDifferences(recorded, replay)) ADD_FAILURE() << difference;
}

TEST(PhysicsReplay, OnlyAWorldNotUsedYetStartsARecording) {
  PhysicsWorld stepped;
  stepped.Step(0.02f);
  EXPECT_THROW(stepped.StartRecording(), std::logic_error);
  PhysicsWorld withBody;
  BodyHandle floor = VexaTest::AddFloor(withBody);
  withBody.DestroyBody(floor);
  EXPECT_THROW(withBody.StartRecording(), std::logic_error);
}
