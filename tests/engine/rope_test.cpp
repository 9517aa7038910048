// Ropes: the length cursor and rest length, objects dropped onto two ropes
// holding without gaps, sag under a load, ropes resting on the floor, fast
// drags of the far end, settings that are refused, anchors inside or against
// bodies that do not move, a rope that turns not finite, and ropes solved
// together ending where each would alone.
#include "Engine/Core/Log.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Physics/Rope.h"
#include "support/PhysicsScenes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>
#include <vector>

using namespace Engine;
using VexaTest::AddFloor;
using VexaTest::AddRope;
using VexaTest::DynamicBody;

namespace {
constexpr float kStep = 0.02f;

float Lowest(const Rope& rope) {
  float y = rope.Particles()[0].y;
  for (Vec3 p : rope.Particles()) y = std::min(y, p.y);
  return y;
}

// Interior segments are one spacing long; the last one is within half a
// spacing of it (or the rope is one short segment).
void ExpectCursorLayout(const Rope& rope, float length) {
  auto rest = rope.SegmentRestLengths();
  ASSERT_EQ(rope.Particles().size(), rest.size() + 1);
  EXPECT_NEAR(rope.RestLength(), length, 1e-4f);
  for (std::size_t j = 0; j + 1 < rest.size(); ++j) EXPECT_NEAR(rest[j], 0.1f, 1e-5f) << "segment " << j;
  if (rest.size() > 1) {
    EXPECT_GE(rest.back(), 0.05f);
    EXPECT_LE(rest.back(), 0.15f);
  }
}
} // namespace

TEST(Rope, CursorAddsAndRemovesParticlesAtTheEnd) {
  struct Case {
    float length;
    std::size_t segments;
  };
  const Case cases[] = {
      {1.04f, 10}, // last segment grows to 0.14
      {1.06f, 11}, // passes 0.15: split into 0.10 + 0.06
      {0.96f, 10}, // shrinks to 0.06
      {0.94f, 9},  // below 0.05: merged into 0.14
      {3.0f, 30},  {0.12f, 1}, {0.0f, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.length);
    RopeDesc desc;
    desc.end = {1, 0, 0};
    Rope rope(desc);
    ASSERT_EQ(rope.SegmentRestLengths().size(), 10u);
    rope.ChangeLength(c.length);
    EXPECT_EQ(rope.SegmentRestLengths().size(), c.segments);
    ExpectCursorLayout(rope, std::max(c.length, Rope::kMinLength));
    EXPECT_EQ(rope.Particles().front(), desc.start);
    EXPECT_EQ(rope.Particles().back(), desc.end);
  }
}

TEST(Rope, RecalculatedRestLengthIsTheAnchorDistance) {
  RopeDesc desc;
  desc.end = {1, 0, 0};
  Rope rope(desc);
  rope.SetAnchors({0, 0, 0}, {2, 0, 1.5f});
  EXPECT_NEAR(rope.RecalculateRestLength(), 2.5f, 1e-5f);
  ExpectCursorLayout(rope, 2.5f);

  desc.pretension = 0.005f; // a tauter rope
  Rope taut(desc);
  taut.SetAnchors({0, 0, 0}, {0, 0, 2});
  EXPECT_NEAR(taut.RecalculateRestLength(), 2.0f * 0.995f, 1e-5f);

  ScopedLogCapture capture;
  rope.ChangeLength(-1);
  rope.ChangeLength(std::numeric_limits<float>::quiet_NaN());
  rope.SetAnchors({0, 0, 0}, {std::numeric_limits<float>::infinity(), 0, 0});
  EXPECT_NEAR(rope.RestLength(), 2.5f, 1e-5f);
  EXPECT_EQ(rope.EndAnchor(), (Vec3{2, 0, 1.5f}));
  EXPECT_EQ(capture->Texts(LogType::Error).size(), 3u);
}

TEST(Rope, BadSettingsThrow) {
  auto with = [](auto change) {
    RopeDesc d;
    d.end = {1, 0, 0};
    change(d);
    return d;
  };
  const RopeDesc bad[] = {
      with([](RopeDesc& d) { d.spacing = 0; }),        with([](RopeDesc& d) { d.radius = -0.1f; }),
      with([](RopeDesc& d) { d.massPerMetre = 0; }),   with([](RopeDesc& d) { d.stiffness = 0; }),
      with([](RopeDesc& d) { d.end.x = std::numeric_limits<float>::quiet_NaN(); }),
      with([](RopeDesc& d) { d.pretension = 0.7f; }),
  };
  PhysicsWorld world;
  for (const RopeDesc& d : bad) EXPECT_THROW(world.CreateRope(d), std::invalid_argument);
  EXPECT_EQ(world.RopeCount(), 0u);
}

// The measured drop: objects fall from 6 m onto two parallel ropes at 2 m and
// must stay on them for 3 s, with no segment opening by more than 1 cm.
TEST(Rope, DroppedObjectsStayOnTwoRopesWithoutGaps) {
  struct Case {
    const char* name;
    Collider collider;
    float mass;
    Quat rotation;
  };
  const Case cases[] = {
      {"1 kg box", Collider::Box({0.4f, 0.4f, 0.4f}), 1, {}},
      {"3 kg box", Collider::Box({0.5f, 0.3f, 0.5f}), 3, {}},
      {"1 kg ball", Collider::Sphere(0.2f), 1, {}},
      {"2 kg capsule", Collider::Capsule(0.12f, 0.7f), 2, Quat::FromEuler(90, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    BodyHandle floor = AddFloor(world);
    RopeHandle ropes[] = {AddRope(world, {-1.5f, 2, -0.15f}, {1.5f, 2, -0.15f}),
                          AddRope(world, {-1.5f, 2, 0.15f}, {1.5f, 2, 0.15f})};
    std::vector<Vec3> unloaded(world.GetRope(ropes[0])->Particles().begin(),
                               world.GetRope(ropes[0])->Particles().end());
    BodyDesc d = DynamicBody(c.collider, c.mass, {0.3f, 6, 0});
    d.rotation = c.rotation;
    d.continuousCollision = true;
    BodyHandle object = world.CreateBody(d);

    float widestGap = 0, lowest = 5, deepestSag = 0;
    bool touchedFloor = false;
    for (int i = 0; i < 150; ++i) {
      world.Step(kStep);
      for (const CollisionEvent& e : world.CollisionStarts()) touchedFloor |= e.a == floor || e.b == floor;
      for (RopeHandle r : ropes) {
        widestGap = std::max(widestGap, world.GetRope(r)->MaxStretch());
        deepestSag = std::max(deepestSag, 2.0f - Lowest(*world.GetRope(r)));
      }
      lowest = std::min(lowest, world.GetPosition(object).y);
    }
    EXPECT_FALSE(touchedFloor);
    EXPECT_GT(lowest, 1.5f);
    EXPECT_LT(widestGap, 0.01f);
    EXPECT_NEAR(world.GetPosition(object).x, 0.3f, 0.8f); // still on the ropes, not off the side
    // The ropes moved under the load: their lowest point went down by more
    // than their own weight sagged them.
    float ownSag = 2.0f - std::min_element(unloaded.begin(), unloaded.end(), [](Vec3 a, Vec3 b) {
                            return a.y < b.y;
                          })->y;
    EXPECT_GT(deepestSag, ownSag + 0.05f);
  }
}

TEST(Rope, SagsUnderALoadLikeARopeNotARod) {
  PhysicsWorld world;
  AddFloor(world);
  RopeHandle handle = AddRope(world, {-1.5f, 2, 0}, {1.5f, 2, 0});
  Rope& rope = *world.GetRope(handle);
  for (int i = 0; i < 50; ++i) world.Step(kStep);
  float ownSag = 2.0f - Lowest(rope);

  BodyHandle box = world.CreateBody(DynamicBody(Collider::Box({0.3f, 0.3f, 0.3f}), 2, {0, 2.1f, 0}));
  for (int i = 0; i < 75; ++i) world.Step(kStep);
  float sag = 2.0f - Lowest(rope);
  EXPECT_GT(sag, 0.1f);
  EXPECT_LT(sag, 0.4f);
  EXPECT_GT(sag, ownSag + 0.03f);
  EXPECT_NEAR(world.GetPosition(box).x, 0.0f, 0.02f);
  EXPECT_LT(Length(world.GetLinearVelocity(box)), 0.05f);
  EXPECT_NEAR(rope.RestLength(), 3.0f, 1e-5f);
}

// Also a rope of two segments whose anchors touch a box floor: the floor does
// not push the segments held there, yet still holds the particle between them.
TEST(Rope, SlackRopeRestsOnTheFloor) {
  struct Case {
    const char* name;
    bool plane;
    float height, span, length;
  };
  const Case cases[] = {
      {"box", false, 0.3f, 2, 3},
      {"plane", true, 0.3f, 2, 3},
      {"two segments, anchors on a box", false, 0.01f, 0.2f, 0.24f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsWorld world;
    AddFloor(world, c.plane);
    RopeDesc desc;
    desc.start = {-c.span / 2, c.height, 0};
    desc.end = {c.span / 2, c.height, 0};
    desc.restLength = c.length;
    Rope& rope = *world.GetRope(world.CreateRope(desc));
    for (int i = 0; i < 100; ++i) world.Step(kStep);
    auto free = rope.Particles().subspan(1, rope.Particles().size() - 2);
    const float lowest = std::min_element(free.begin(), free.end(), [](Vec3 a, Vec3 b) { return a.y < b.y; })->y;
    EXPECT_GT(lowest, desc.radius - 0.002f);
    EXPECT_LT(lowest, desc.radius + 0.01f);
  }
}

// A world's ropes are solved side by side, in groups of lanes: ropes of
// different lengths (so some lanes run past their rope's end), more ropes
// than one group holds, slack ones on the floor and ones whose length
// changes end where each would alone, to the last bit.
TEST(Rope, RopesSolvedTogetherEndWhereEachWouldAlone) {
  struct Case {
    float span, length, grownTo; // grownTo < 0: no length change
  };
  const Case cases[] = {
      {3, 3, -1},        {1, 1.4f, -1}, {0.25f, 0.25f, -1}, {2, 2.6f, 1.2f}, {4, 4, 5},
      {0.05f, 0.05f, -1}, {1.5f, 1.5f, -1}, {2.5f, 3.2f, -1}, {1, 1, 2.2f},
  };
  auto build = [](PhysicsWorld& world, const Case& c, float z) {
    RopeDesc desc;
    desc.start = {-c.span / 2, 0.8f, z};
    desc.end = {c.span / 2, 0.8f, z};
    desc.restLength = c.length;
    return world.CreateRope(desc);
  };
  auto play = [](PhysicsWorld& world, std::span<const RopeHandle> ropes, std::span<const Case> cases) {
    for (int i = 0; i < 60; ++i) {
      if (i == 20)
        for (std::size_t k = 0; k < ropes.size(); ++k)
          if (cases[k].grownTo > 0) world.GetRope(ropes[k])->ChangeLength(cases[k].grownTo);
      world.Step(kStep);
    }
  };
  PhysicsWorld together;
  AddFloor(together);
  std::vector<RopeHandle> ropes;
  for (std::size_t k = 0; k < std::size(cases); ++k) ropes.push_back(build(together, cases[k], 0.3f * k));
  play(together, ropes, cases);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(testing::Message() << "rope " << k);
    PhysicsWorld alone;
    AddFloor(alone);
    const RopeHandle only = build(alone, cases[k], 0.3f * k);
    play(alone, std::span(&only, 1), std::span(&cases[k], 1));
    const auto expected = alone.GetRope(only)->Particles();
    const auto got = together.GetRope(ropes[k])->Particles();
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], expected[i]) << "particle " << i;
  }
}

// The far end follows a finger: the cursor keeps the rope at the anchor
// distance while it grows to 3 m and back, and segments stretch only a little.
TEST(Rope, FastDragKeepsTheRopeTautAndWhole) {
  PhysicsWorld world;
  Vec3 start{0, 1.25f, 0};
  RopeHandle handle = AddRope(world, start, start);
  Rope& rope = *world.GetRope(handle);
  float widest = 0;
  for (int i = 0; i < 150; ++i) {
    float t = static_cast<float>(i) * kStep;
    float x = t < 1 ? 3 * t : (t < 2 ? 3 - 2.5f * (t - 1) : 0.5f); // 3 m/s out, 2.5 m/s back
    rope.SetAnchors(start, {x, 1.25f, 0.3f * x});
    rope.RecalculateRestLength();
    world.Step(kStep);
    if (i > 5) widest = std::max(widest, rope.MaxStretch());
  }
  EXPECT_LT(widest, 0.02f);
  ExpectCursorLayout(rope, Distance(start, {0.5f, 1.25f, 0.15f}));
  EXPECT_EQ(rope.Particles().back(), (Vec3{0.5f, 1.25f, 0.15f}));
}

TEST(Rope, ResetLaysTheRopeStraightAtItsNewPlace) {
  PhysicsWorld world;
  Rope& rope = *world.GetRope(AddRope(world, {0, 2, 0}, {1, 2, 0}));
  for (int i = 0; i < 20; ++i) world.Step(kStep);
  rope.SetAnchors({10, 1, 0}, {11, 1, 0});
  rope.ResetToAnchors();
  for (Vec3 p : rope.Particles()) EXPECT_NEAR(p.y, 1.0f, 1e-6f);
  world.Step(kStep);
  EXPECT_LT(rope.MaxStretch(), 0.001f);
  EXPECT_GT(Lowest(rope), 0.99f);
}

TEST(Rope, CollisionMaskLetsOtherLayersThrough) {
  PhysicsWorld world;
  for (float z : {-0.15f, 0.15f}) {
    RopeDesc desc;
    desc.start = {-1, 2, z};
    desc.end = {1, 2, z};
    desc.collisionMask = ~(1u << 4);
    world.CreateRope(desc);
  }
  BodyDesc ghost = DynamicBody(Collider::Box({0.4f, 0.4f, 0.4f}), 1, {0, 3, 0});
  ghost.layer = 4;
  BodyHandle through = world.CreateBody(ghost);
  ghost.layer = 0;
  ghost.position.y = 3.5f;
  BodyHandle held = world.CreateBody(ghost);
  world.SetLayerCollision(0, 4, false);
  for (int i = 0; i < 60; ++i) world.Step(kStep);
  EXPECT_LT(world.GetPosition(through).y, 0.0f);
  EXPECT_GT(world.GetPosition(held).y, 1.5f);
}

// Ropes no longer than their anchors' knot (a press without a drag) are posts
// without a span: four of them under a box do not hold it; a rope spanning the
// same place does.
TEST(Rope, ARopeHeldAtBothEndsOfOneSegmentCarriesNothing) {
  PhysicsWorld world;
  for (float x : {-0.2f, 0.2f})
    for (float z : {-0.2f, 0.2f}) {
      RopeDesc desc;
      desc.start = desc.end = {x, 2, z};
      world.CreateRope(desc);
    }
  RopeDesc span;
  span.start = {3, 2, 0};
  span.end = {5, 2, 0};
  world.CreateRope(span);
  BodyHandle onPosts = world.CreateBody(DynamicBody(Collider::Box({0.8f, 0.4f, 0.8f}), 5, {0, 3, 0}));
  BodyHandle onRope = world.CreateBody(DynamicBody(Collider::Box({0.8f, 0.4f, 0.8f}), 5, {4, 3, 0}));
  for (int i = 0; i < 75; ++i) world.Step(kStep);
  EXPECT_LT(world.GetPosition(onPosts).y, 0.0f);
  EXPECT_GT(world.GetPosition(onRope).y, 1.5f);
}

// Lines whose anchors sit inside their own pillars, with the ropes colliding
// with the pillars, or right against a body that does not move (an object
// frozen on the ropes against an anchor): a pinned end can never leave the
// shape it touches, so the ropes must neither be thrown about nor throw the
// object dropped on them.
TEST(Rope, AnchorsInOrAgainstBodiesThatDoNotMoveKeepTheRopesBounded) {
  struct Case {
    const char* name;
    Collider pillar; // its centre: where from the near anchor (mirrored at the far one)
    BodyType type;
    bool grown; // from near zero, one drag step per frame; else laid at once
  };
  const Collider cylinder = Collider::Cylinder(0.1f, 1.0f), box = Collider::Box({0.2f, 1.0f, 0.2f}),
                 sphere = Collider::Sphere(0.1f);
  // Its surface 6 mm above and inwards of the anchor: within the rope's radius.
  const Collider against = Collider::Sphere(0.2f, {0.1f, 0.18f, 0});
  const Case cases[] = {
      {"kinematic cylinders, grown", cylinder, BodyType::Kinematic, true},
      {"static cylinders, grown", cylinder, BodyType::Static, true},
      {"kinematic cylinders, at once", cylinder, BodyType::Kinematic, false},
      {"kinematic boxes, grown", box, BodyType::Kinematic, true},
      {"static boxes, at once", box, BodyType::Static, false},
      {"kinematic spheres, grown", sphere, BodyType::Kinematic, true},
      {"static spheres, at once", sphere, BodyType::Static, false},
      {"kinematic balls against the anchors, at once", against, BodyType::Kinematic, false},
  };
  constexpr int kPillars = 1;
  constexpr float kSpan = 2.0f, kHeight = 1.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture capture;
    PhysicsWorld world;
    AddFloor(world);
    std::vector<BodyHandle> lines;
    std::vector<Rope*> ropes;
    auto pillars = [&](float reach) {
      Collider far = c.pillar;
      far.center = {reach - c.pillar.center.x, c.pillar.center.y, c.pillar.center.z};
      return std::vector<Collider>{c.pillar, far};
    };
    for (float z : {-0.15f, 0.15f}) {
      const Vec3 start{-1, kHeight, z};
      const float reach = c.grown ? 0.0f : kSpan;
      BodyDesc line;
      line.type = c.type;
      line.layer = kPillars;
      line.position = start;
      line.colliders = pillars(reach);
      lines.push_back(world.CreateBody(line));
      RopeDesc desc;
      desc.start = start;
      desc.end = start + Vec3{reach, 0, 0};
      ropes.push_back(world.GetRope(world.CreateRope(desc)));
    }
    auto drag = [&](float reach) {
      for (std::size_t k = 0; k < lines.size(); ++k) {
        ASSERT_TRUE(world.MoveColliders(lines[k], pillars(reach)));
        ropes[k]->SetAnchors(ropes[k]->StartAnchor(), ropes[k]->StartAnchor() + Vec3{reach, 0, 0});
        ropes[k]->RecalculateRestLength();
      }
    };
    if (c.grown)
      for (int i = 1; i <= 50; ++i) {
        drag(kSpan * static_cast<float>(i) / 50.0f);
        world.Step(kStep);
      }
    BodyHandle object = world.CreateBody(DynamicBody(Collider::Box({0.4f, 0.4f, 0.4f}), 1, {0, 2.5f, 0}));

    float farthest = 0, widestGap = 0, lowest = 5;
    for (int i = 0; i < 150; ++i) {
      world.Step(kStep);
      for (Rope* rope : ropes) {
        widestGap = std::max(widestGap, rope->MaxStretch());
        for (Vec3 p : rope->Particles()) {
          const float off = Distance(p, rope->StartAnchor());
          farthest = std::isfinite(off) ? std::max(farthest, off) : off;
        }
      }
      lowest = std::min(lowest, world.GetPosition(object).y);
    }
    EXPECT_TRUE(capture->Texts(LogType::Warning).empty()); // never laid straight again for not being finite
    EXPECT_LT(farthest, kSpan + 0.1f); // no further off than a sagging rope reaches
    // The first free particles sit on the pillars' surfaces, a rope radius
    // beyond one spacing from the anchors: those segments stay a little long.
    EXPECT_LT(widestGap, 0.03f);
    EXPECT_GT(lowest, 0.8f); // held by the ropes at 1 m
    EXPECT_NEAR(world.GetPosition(object).x, 0.0f, 0.05f);
  }
}

// Anchors so far apart that their distance overflows leave the rope's solve
// nothing finite to work with: the rope is laid straight between them (its
// pieces are then short enough to stay finite), with one warning, and it
// comes back whole once they return.
TEST(Rope, ARopeThatTurnsNotFiniteIsLaidStraightBetweenItsAnchors) {
  PhysicsWorld world;
  Rope& rope = *world.GetRope(AddRope(world, {0, 2, 0}, {1, 2, 0}));
  const Vec3 far{1e20f, 2, 0};
  ScopedLogCapture capture;
  rope.SetAnchors({0, 2, 0}, far);
  for (int i = 0; i < 3; ++i) world.Step(kStep);
  const std::vector<std::string> warned = {"Rope: laid straight between its anchors: its shape was not finite"};
  EXPECT_EQ(capture->Texts(LogType::Warning), warned);
  for (Vec3 p : rope.Particles()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_EQ(rope.Particles().back(), far);

  rope.SetAnchors({0, 2, 0}, {1, 2, 0});
  rope.ResetToAnchors();
  for (int i = 0; i < 10; ++i) world.Step(kStep);
  EXPECT_LT(rope.MaxStretch(), 0.001f);
  EXPECT_GT(Lowest(rope), 1.9f);
  rope.SetAnchors({0, 2, 0}, far);
  world.Step(kStep);
  EXPECT_EQ(capture->Texts(LogType::Warning).size(), 2u); // broken anew: warned anew
}
