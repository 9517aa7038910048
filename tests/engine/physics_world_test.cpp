// The physics world: falling and resting bodies, compound bodies about their
// centre of mass, freezing and releasing, handles, bad descriptions, layers,
// ray casts, collision starts and determinism.
#include "Engine/Core/Log.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rope.h"
#include "support/PhysicsScenes.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <stdexcept>

using namespace Engine;
using VexaTest::AddFloor;
using VexaTest::DynamicBody;

namespace {
// Fifty steps make one simulated second, so 150 steps are three seconds.
constexpr float kStep = 0.02f;

void StepFor(PhysicsWorld& world, int steps) {
  for (int i = 0; i < steps; ++i) world.Step(kStep);
}

// Callers must ask after each step, since starts from earlier steps are not kept in the list. The
// body may be on either side of an event, so both are compared.
int CountStartsWith(const PhysicsWorld& world, BodyHandle body) {
  int n = 0;
  for (const CollisionEvent& e : world.CollisionStarts()) n += (e.a == body || e.b == body);
  return n;
}
} // namespace

TEST(PhysicsWorld, BodiesFallAndComeToRestOnTheFloor) {
  struct Case {
    const char* name;
    Collider collider;
    // Height of the body's centre when its lowest point is at y = 0: half the box's 0.6, the
    // sphere's radius, half the cylinder's 0.5. The capsule's 1.0 is its whole height, caps
    // included, which gives 0.5.
    float restingY;
  };
  const Case cases[] = {
      {"box", Collider::Box({0.4f, 0.6f, 0.4f}), 0.3f},
      {"sphere", Collider::Sphere(0.25f), 0.25f},
      {"capsule", Collider::Capsule(0.2f, 1.0f), 0.5f},
      {"cylinder", Collider::Cylinder(0.3f, 0.5f), 0.25f},
  };
  for (bool plane : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (plane ? " on a plane" : " on a box"));
      PhysicsWorld world;
      AddFloor(world, plane);
      BodyHandle body = world.CreateBody(DynamicBody(c.collider, 1, {0.5f, 3, -0.5f}));
      StepFor(world, 150);
      Vec3 p = world.GetPosition(body);
      EXPECT_NEAR(p.y, c.restingY, 0.01f);
      // The body starts off the world's axes, so sliding sideways or being drawn to the origin
      // would show here.
      EXPECT_NEAR(p.x, 0.5f, 0.01f);
      EXPECT_NEAR(p.z, -0.5f, 0.01f);
      EXPECT_LT(Length(world.GetLinearVelocity(body)), 0.05f);
    }
  }
}

TEST(PhysicsWorld, CompoundTurnsAboutItsCentreOfMassAndReportsItsOwnFrame) {
  PhysicsWorld world;
  AddFloor(world);
  // A ball held 1 m above the body's origin: it rests on the ball.
  BodyDesc d = DynamicBody(Collider::Sphere(0.5f, {0, 1, 0}), 1, {2, 3, 0});
  BodyHandle body = world.CreateBody(d);
  // The reported position is the body's origin as it was given, not the centre of mass, which lies
  // 1 higher at y = 4.
  EXPECT_NEAR(world.GetPosition(body).y, 3.0f, 1e-5f);
  StepFor(world, 150);
  // The ball rests with its centre at 0.5. The origin is 1 below that, at -0.5, and may lie under
  // the floor because no shape is there.
  EXPECT_NEAR(world.GetPosition(body).y, -0.5f, 0.01f);
  EXPECT_LT(Angle(world.GetRotation(body), Quat::Identity()), 1.0f);

  // A dumbbell: the big ball's end is heavier, so spinning it about the
  // centre of mass leaves that point in place.
  PhysicsWorld space(WorldSettings{{0, 0, 0}, 10});
  BodyDesc bell;
  // Radii of 0.3 and 0.1 give volumes of 27 to 1. If mass follows volume, the centre of mass is
  // about 0.07 from the big ball's centre and 1.93 from the small one's.
  bell.colliders = {Collider::Sphere(0.3f, {-1, 0, 0}), Collider::Sphere(0.1f, {1, 0, 0})};
  BodyHandle spinner = space.CreateBody(bell);
  space.SetAngularVelocity(spinner, {0, 3.0f, 0});
  // An end's place in the world is the body's position plus its local offset turned by the body's
  // rotation.
  Vec3 heavyEnd = space.GetPosition(spinner) + space.GetRotation(spinner) * Vec3{-1, 0, 0};
  StepFor(space, 25);
  Vec3 heavyLater = space.GetPosition(spinner) + space.GetRotation(spinner) * Vec3{-1, 0, 0};
  Vec3 lightLater = space.GetPosition(spinner) + space.GetRotation(spinner) * Vec3{1, 0, 0};
  // The ends should move in a ratio of about 0.07 to 1.93, or 0.04, well under 0.2. Turning about
  // the body's origin would move both ends equally and fail.
  EXPECT_LT(Distance(heavyEnd, heavyLater), Distance(Vec3{1, 0, 0}, lightLater) * 0.2f);
}

TEST(PhysicsWorld, FrozenBodyHangsUntilReleasedAndStaysWhereFrozenAgain) {
  PhysicsWorld world;
  AddFloor(world);
  BodyDesc d = DynamicBody(Collider::Box({0.5f, 0.5f, 0.5f}), 2, {0, 4, 0});
  d.type = BodyType::Kinematic;
  BodyHandle body = world.CreateBody(d);
  StepFor(world, 50);
  // Exact equality is meant: a frozen body may not sink by even one rounding step.
  EXPECT_EQ(world.GetPosition(body).y, 4.0f);
  EXPECT_TRUE(world.IsKinematic(body));

  world.SetKinematic(body, false);
  // Half a second of free fall. With gravity near 9.8 the body drops about 1.2, from 4 to 2.8, and
  // reaches a speed of about 4.9, so both limits below leave room.
  StepFor(world, 25);
  float falling = world.GetPosition(body).y;
  EXPECT_LT(falling, 3.0f);
  EXPECT_LT(world.GetLinearVelocity(body).y, -3.0f);

  world.SetKinematic(body, true);
  // Freezing drops the speed gathered in the fall at once, before another step runs.
  EXPECT_EQ(world.GetLinearVelocity(body), Vec3{});
  StepFor(world, 25);
  EXPECT_EQ(world.GetPosition(body).y, falling);

  // Setting velocities on a frozen body changes nothing and logs nothing.
  ScopedLogCapture capture;
  world.SetLinearVelocity(body, {0, 5, 0});
  StepFor(world, 5);
  EXPECT_EQ(world.GetPosition(body).y, falling);
  EXPECT_TRUE(capture->Lines().empty());
}

TEST(PhysicsWorld, StaleHandlesAreReportedAndIgnored) {
  PhysicsWorld world;
  BodyHandle first = world.CreateBody(DynamicBody(Collider::Sphere(0.5f), 1, {0, 1, 0}));
  world.DestroyBody(first);
  // The new body stands at x = 7, so a stale call that reached it through the shared slot would
  // show in its position.
  BodyHandle second = world.CreateBody(DynamicBody(Collider::Sphere(0.5f), 1, {7, 1, 0}));
  EXPECT_EQ(second.slot, first.slot); // the slot is reused ...
  EXPECT_NE(second, first);           // ... under a new generation
  EXPECT_FALSE(world.IsValid(first));
  EXPECT_FALSE(world.IsValid(BodyHandle{}));

  ScopedLogCapture capture;
  world.SetPosition(first, {1, 1, 1});
  // A read through a stale handle gives the zero vector, not the position of the body now in that
  // slot.
  EXPECT_EQ(world.GetPosition(first), Vec3{});
  world.DestroyBody(first);
  EXPECT_EQ(world.GetPosition(second).x, 7.0f);
  // Three calls used the stale handle but two errors are expected, so one of them answers quietly.
  // The text checked below shows that SetPosition is among those that log.
  EXPECT_EQ(capture->Texts(LogType::Error).size(), 2u);
  EXPECT_TRUE(capture->ContainsSubstring("SetPosition: no body for this handle"));
  // Destroying through the old handle must leave the slot's new owner alive.
  EXPECT_EQ(world.BodyCount(), 1u);
  EXPECT_EQ(world.GetRope(RopeHandle{}), nullptr);
}

TEST(PhysicsWorld, BadDescriptionsThrow) {
  // A valid description; the cases below spoil one property at a time, so a throw can be put down
  // to that property.
  auto base = [] { return DynamicBody(Collider::Box({1, 1, 1}), 1, {0, 1, 0}); };
  BodyDesc noColliders = base();
  noColliders.colliders.clear();
  BodyDesc layer32 = base();
  // Layers run from 0 to 31, one bit each in a 32-bit mask, so 32 is the first value outside.
  layer32.layer = 32;
  BodyDesc massless = base();
  massless.mass = 0;
  BodyDesc movingPlane = base();
  movingPlane.colliders = {Collider::Plane()};
  BodyDesc flatBox = base();
  flatBox.colliders = {Collider::Box({1, 0, 1})};
  BodyDesc nanPosition = base();
  // Ordered comparisons with NaN are false, so a plain range test such as "less than" would not
  // catch it.
  nanPosition.position.y = std::numeric_limits<float>::quiet_NaN();
  BodyDesc negativeFriction = base();
  negativeFriction.friction = -1;
  for (const BodyDesc& d : {noColliders, layer32, massless, movingPlane, flatBox, nanPosition, negativeFriction}) {
    // A new world for each case, so the count shows whether a refused description left a body
    // behind.
    PhysicsWorld world;
    EXPECT_THROW(world.CreateBody(d), std::invalid_argument);
    EXPECT_EQ(world.BodyCount(), 0u);
  }
  PhysicsWorld world;
  BodyDesc staticNoMass = base();
  staticNoMass.type = BodyType::Static;
  // Only the mass differs in kind from the massless case above: a static body is not moved by
  // forces and may have none.
  staticNoMass.mass = 0;
  EXPECT_NO_THROW(world.CreateBody(staticNoMass));
}

TEST(PhysicsWorld, LayerMatrixDecidesWhoCollides) {
  PhysicsWorld world;
  AddFloor(world, false, 2);
  world.SetLayerCollision(1, 2, false);
  // Set as (1, 2) and read as (2, 1): the order of the two layers must not matter.
  EXPECT_FALSE(world.GetLayerCollision(2, 1));
  BodyDesc ghost = DynamicBody(Collider::Sphere(0.25f), 1, {0, 2, 0});
  // One body gets layer 1 in its description and another through SetLayer after creation. Both
  // routes have to take effect in collisions.
  ghost.layer = 1;
  BodyHandle through = world.CreateBody(ghost);
  BodyHandle lands = world.CreateBody(DynamicBody(Collider::Sphere(0.25f), 1, {3, 2, 0}));
  BodyHandle moved = world.CreateBody(DynamicBody(Collider::Sphere(0.25f), 1, {-3, 2, 0}));
  world.SetLayer(moved, 1);
  StepFor(world, 60);
  EXPECT_LT(world.GetPosition(through).y, -1.0f);
  EXPECT_LT(world.GetPosition(moved).y, -1.0f);
  EXPECT_NEAR(world.GetPosition(lands).y, 0.25f, 0.01f);

  ScopedLogCapture capture;
  world.SetLayer(lands, 40);
  // A refused layer leaves the old one in place, here the default 0.
  EXPECT_EQ(world.GetLayer(lands), 0);
  EXPECT_TRUE(capture->ContainsSubstring("layer 40 is not in 0..31"));
}

TEST(PhysicsWorld, RaycastHitsTheNearestBodyOnTheMask) {
  PhysicsWorld world;
  BodyHandle floor = AddFloor(world, false, 3);
  // The crate is centred on the ray: 2 units down from the origin, x is 1 + 0.6 and z is 2 + 0.4.
  BodyDesc crate = DynamicBody(Collider::Box({1, 1, 1}), 1, {1.6f, 3, 2.4f});
  crate.type = BodyType::Kinematic;
  crate.layer = 5;
  BodyHandle box = world.CreateBody(crate);

  // The direction is not of unit length; it is about 1.06 long. Distances must still come out in
  // world units.
  Vec3 origin{1, 5, 2}, dir{0.3f, -1, 0.2f};
  // Straight through the crate's layer to the floor: y = 0 after 5 units down.
  auto floorHit = world.Raycast(origin, dir, 100, 1u << 3);
  ASSERT_TRUE(floorHit.has_value());
  EXPECT_EQ(floorHit->body, floor);
  // Five units down, the ray has moved 5 * 0.3 = 1.5 in x and 5 * 0.2 = 1 in z, so it lands at
  // (2.5, 0, 3).
  EXPECT_NEAR(floorHit->point.x, 2.5f, 1e-3f);
  EXPECT_NEAR(floorHit->point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(floorHit->point.z, 3.0f, 1e-3f);
  EXPECT_NEAR(floorHit->normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(floorHit->distance, Length(Vec3{1.5f, -5, 1}), 1e-3f);

  auto nearest = world.Raycast(origin, dir);
  ASSERT_TRUE(nearest.has_value());
  EXPECT_EQ(nearest->body, box);
  // The crate's centre is at y = 3 and its half height is 0.5, so the ray enters at 3.5.
  EXPECT_NEAR(nearest->point.y, 3.5f, 1e-3f);

  // If the limit were counted in multiples of the direction, 5 would just reach the floor;
  // measured in world units it falls short.
  EXPECT_FALSE(world.Raycast(origin, dir, 5.0f, 1u << 3)); // floor is 5.3 away
  EXPECT_FALSE(world.Raycast(origin, dir, 100, 1u << 4));
  // A zero vector has no direction to follow, so the answer is no hit.
  EXPECT_FALSE(world.Raycast(origin, Vec3{}, 100));
  EXPECT_FALSE(world.Raycast(origin, {0, 1, 0}, 100));

  // A teleported body is hit where it now is, before any step.
  world.SetPosition(box, {10, 1, 10});
  auto moved = world.Raycast({10, 5, 10}, {0, -1, 0}, 100, 1u << 5);
  ASSERT_TRUE(moved.has_value());
  EXPECT_NEAR(moved->point.y, 1.5f, 1e-3f);
}

TEST(PhysicsWorld, CollisionStartsOncePerContactStart) {
  PhysicsWorld world;
  BodyHandle floor = AddFloor(world);
  BodyDesc ballDesc = DynamicBody(Collider::Sphere(0.2f), 1, {0, 2, 0});
  ballDesc.bounciness = 0.9f;
  BodyHandle ball = world.CreateBody(ballDesc);
  BodyHandle box = world.CreateBody(DynamicBody(Collider::Box({0.4f, 0.4f, 0.4f}), 1, {3, 1, 0}));

  int ballStarts = 0, boxStarts = 0;
  for (int i = 0; i < 250; ++i) {
    world.Step(kStep);
    // How far the ball's lowest point is above the floor.
    float height = world.GetPosition(ball).y - 0.2f;
    for (const CollisionEvent& e : world.CollisionStarts()) {
      // The order of a and b is fixed by slot. The normal check below depends on it, since
      // swapping the bodies would flip the sign.
      EXPECT_EQ(e.a, floor); // the floor has the lower slot
      EXPECT_LT(e.normal.y, -0.9f) << "normal points from b (above) towards a (the floor)";
      EXPECT_NEAR(e.point.y, 0.0f, 0.02f);
      if (e.b == ball) {
        ++ballStarts;
        EXPECT_LT(height, 0.06f) << "a start only when the ball is down, step " << i;
      }
      boxStarts += e.b == box;
    }
    // From step 200, four seconds in, the ball has stopped bouncing. A contact that merely lasts
    // must not be reported as starting again.
    if (i >= 200) {
      EXPECT_EQ(world.CollisionStarts().size(), 0u) << "both rest: no new starts";
    }
  }
  EXPECT_EQ(boxStarts, 1);
  // With a bounciness of 0.9 the ball leaves the floor several times, and each landing after real
  // separation counts as a new start.
  EXPECT_GE(ballStarts, 3); // every bounce starts a contact again
}

TEST(PhysicsWorld, StaticAndKinematicPairsNeverReport) {
  PhysicsWorld world;
  AddFloor(world);
  BodyDesc frozen = DynamicBody(Collider::Box({1, 1, 1}), 1, {0, 0.3f, 0}); // sunk into the floor
  // The kinematic box reaches from y = -0.2 to 0.8, so it overlaps the static floor from the
  // beginning.
  frozen.type = BodyType::Kinematic;
  BodyHandle a = world.CreateBody(frozen);
  frozen.position = {0.5f, 0.4f, 0}; // overlapping the other kinematic body too
  BodyHandle b = world.CreateBody(frozen);
  BodyDesc wall = DynamicBody(Collider::Box({1, 3, 1}), 0, {-0.5f, 1, 0}); // touching the first one
  wall.type = BodyType::Static;
  world.CreateBody(wall);
  for (int i = 0; i < 20; ++i) {
    // The box is shifted a little before each step, so silence is also checked while overlapping
    // bodies move, not just while they stand still.
    world.SetPosition(a, {0.01f * static_cast<float>(i), 0.3f, 0});
    world.Step(kStep);
    EXPECT_TRUE(world.CollisionStarts().empty());
  }
  // A dynamic body landing on a kinematic one does report, once.
  BodyHandle dropped = world.CreateBody(DynamicBody(Collider::Sphere(0.2f), 1, {0.5f, 2, 0}));
  int starts = 0;
  for (int i = 0; i < 100; ++i) {
    world.Step(kStep);
    starts += CountStartsWith(world, dropped);
  }
  EXPECT_EQ(starts, 1);
  // The box's top plus the ball's radius: the ball rests on the kinematic body, which does not
  // give way.
  EXPECT_NEAR(world.GetPosition(dropped).y, 0.9f + 0.2f, 0.01f);
  EXPECT_TRUE(world.IsValid(b));
}

TEST(PhysicsWorld, BadStepsAreIgnored) {
  PhysicsWorld world;
  BodyHandle ball = world.CreateBody(DynamicBody(Collider::Sphere(0.5f), 1, {0, 1, 0}));
  ScopedLogCapture capture;
  world.Step(0);
  world.Step(-1);
  world.Step(std::numeric_limits<float>::quiet_NaN());
  // None of the three calls may advance the fall, and each must log one error.
  EXPECT_EQ(world.GetPosition(ball).y, 1.0f);
  EXPECT_EQ(capture->Texts(LogType::Error).size(), 3u);
}

namespace {
// Boxes, balls, a compound and two ropes with a drop on them.
std::uint64_t HashAfter500Steps() {
  // A world of its own for each call, so two runs share no simulation state.
  PhysicsWorld world;
  AddFloor(world);
  std::vector<BodyHandle> bodies;
  // Boxes and balls alternate, with mass, place, tilt and spin changing by index, so the bodies
  // meet in many different ways.
  for (int i = 0; i < 6; ++i) {
    float f = static_cast<float>(i);
    BodyDesc d = DynamicBody(i % 2 ? Collider::Sphere(0.2f) : Collider::Box({0.3f, 0.2f, 0.4f}), 1 + f * 0.3f,
                             {-2 + f * 0.3f, 1 + f * 0.7f, 0.1f * f});
    d.rotation = Quat::FromEuler(10 * f, 25 * f, 5 * f);
    d.angularVelocity = {0.3f * f, 0, 0.1f};
    bodies.push_back(world.CreateBody(d));
  }
  BodyDesc bell;
  bell.mass = 2;
  bell.colliders = {Collider::Box({0.6f, 0.1f, 0.1f}), Collider::Sphere(0.15f, {0.3f, 0, 0})};
  bell.position = {0.2f, 4, 0};
  bodies.push_back(world.CreateBody(bell));
  VexaTest::AddRope(world, {-1.5f, 2, -0.15f}, {1.5f, 2, -0.15f});
  VexaTest::AddRope(world, {-1.5f, 2, 0.15f}, {1.5f, 2, 0.15f});
  StepFor(world, 500);

  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&](float v) {
    // The bit pattern goes in, not the value, so results that compare equal, such as 0.0 and -0.0,
    // still give different hashes.
    hash ^= std::bit_cast<std::uint32_t>(v);
    hash *= 1099511628211ull;
  };
  // Only bodies are hashed. The ropes count through the pushes they give to the bodies that touch
  // them.
  for (BodyHandle b : bodies) {
    Vec3 p = world.GetPosition(b);
    Quat q = world.GetRotation(b);
    for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(v);
  }
  return hash;
}
} // namespace

// Two runs are compared with each other rather than with a stored number, so the test does not tie
// the simulation to one exact result.
TEST(PhysicsWorld, SameInputsGiveBitIdenticalResults) { EXPECT_EQ(HashAfter500Steps(), HashAfter500Steps()); }

// A kinematic compound's collider moved within the body in place: rays find
// it at its new place and the body keeps its handle; a list that differs in
// more than the places is refused and changes nothing.
TEST(PhysicsWorld, MovingACompoundsCollidersInPlace) {
  PhysicsWorld world;
  BodyDesc desc;
  desc.type = BodyType::Kinematic;
  desc.mass = 1;
  // Both boxes start in the same place, so a later hit at x = 3 can only come from the move.
  desc.colliders = {Collider::Box({0.2f, 1, 0.2f}, {0, 0.5f, 0}), Collider::Box({0.2f, 1, 0.2f}, {0, 0.5f, 0})};
  BodyHandle line = world.CreateBody(desc);
  const std::vector<Collider> moved = {Collider::Box({0.2f, 1, 0.2f}, {0, 0.5f, 0}),
                                       Collider::Box({0.2f, 1, 0.2f}, {3, 0.5f, 0})};
  EXPECT_TRUE(world.MoveColliders(line, moved));
  // No step comes between the move and the cast, so the new place must count at once. The moved
  // box's top is at 0.5 + 0.5 = 1.
  auto hit = world.Raycast({3, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->body, line);
  EXPECT_NEAR(hit->point.y, 1.0f, 0.01f); // within the collision margin
  EXPECT_TRUE(world.IsValid(line));

  // The second box is 0.4 wide instead of 0.2, which is a change of shape and not just of place.
  const std::vector<Collider> resized = {Collider::Box({0.2f, 1, 0.2f}), Collider::Box({0.4f, 1, 0.2f}, {5, 0.5f, 0})};
  EXPECT_FALSE(world.MoveColliders(line, resized));
  // A list with one collider fewer does not match the body either.
  EXPECT_FALSE(world.MoveColliders(line, std::vector<Collider>{Collider::Box({0.2f, 1, 0.2f})}));
  // Refusal covers the whole list: nothing appears at x = 5, and the box from the accepted move is
  // still at x = 3.
  EXPECT_FALSE(world.Raycast({5, 5, 0}, {0, -1, 0}).has_value());
  EXPECT_TRUE(world.Raycast({3, 5, 0}, {0, -1, 0}).has_value());

  desc.type = BodyType::Dynamic;
  BodyHandle falling = world.CreateBody(desc);
  EXPECT_FALSE(world.MoveColliders(falling, moved)); // its centre of mass would move: rebuilt instead
}
