// Rope segment contacts in closed form against the general convex-pair test.
// On a table of placed segments (across a box's edge and corner, down a side,
// resting on a thin box, under a cylinder, across and over a capsule, over a
// sphere) both give the same contact point, normal and depth within 1e-4 m.
// Over seeded random segments near spheres, capsules, boxes and cylinders
// (turned and moved) both agree on which segments touch, and the closed form
// never reports the surfaces farther apart than the general test: that test
// approaches the distance from above and stops early on curved faces and on
// segments nearly parallel to a face, where the closed form stays exact. On
// the cylinder's curved side and rims the closed form matches a fine search
// of the segment in double precision, in depth and contact point. A
// chain of segments reports exactly what its segments' single tests report.
// A point whose rope reaches into a shape is told from one just beyond it,
// on rounded corners and rims too.
#include "Engine/Physics/detail/SegmentContact.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

using namespace Engine;

namespace {

constexpr btScalar kRadius = 0.025f;
constexpr btScalar kMargin = 0.01f;
constexpr btScalar kTolerance = 1e-4f;

struct ShapeCase {
  const char* name;
  std::unique_ptr<btConvexShape> shape;
};

const btTransform kTurned(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.7f), btVector3(0.4f, 1.1f, -0.2f));

enum Shape { kSphere, kCapsule, kBox, kThinBox, kCylinder };

// Margins as the physics world gives them (a fifth of the thinnest half size, at most 4 cm).
std::vector<ShapeCase> Shapes() {
  std::vector<ShapeCase> out;
  out.push_back({"sphere", std::make_unique<btSphereShape>(0.5f)});
  out.push_back({"capsule", std::make_unique<btCapsuleShape>(0.3f, 1.0f)});
  auto box = std::make_unique<btBoxShape>(btVector3(0.6f, 0.2f, 0.4f));
  box->setMargin(0.04f);
  out.push_back({"box", std::move(box)});
  auto thin = std::make_unique<btBoxShape>(btVector3(0.5f, 0.05f, 0.5f));
  thin->setMargin(0.01f);
  out.push_back({"thin box", std::move(thin)});
  auto cylinder = std::make_unique<btCylinderShape>(btVector3(0.4f, 0.5f, 0.4f));
  cylinder->setMargin(0.04f);
  out.push_back({"cylinder", std::move(cylinder)});
  return out;
}

// A shape's contacts, turned and moved, with its own bounds (margin included).
struct ShapeUnderTest {
  SegmentContacts contacts;
  btVector3 lo, hi;

  explicit ShapeUnderTest(const ShapeCase& c) {
    contacts.SetShape(*c.shape, kTurned, kRadius, kMargin);
    c.shape->getAabb(btTransform::getIdentity(), lo, hi);
  }
};

} // namespace

TEST(SegmentContact, PlacedSegmentsGiveTheGeneralTestsContact) {
  auto shapes = Shapes();
  struct Placed {
    Shape shape;
    btVector3 a, b; // in the shape's frame
    const char* what;
  };
  const Placed cases[] = {
      {kBox, {0.629f, 0.189f, -0.05f}, {0.589f, 0.229f, 0.05f}, "box: across the top edge"},
      {kBox, {0.6304f, 0.1704f, 0.4004f}, {0.5704f, 0.2304f, 0.4004f}, "box: over a corner"},
      {kBox, {0.3f, 0.15f, 0.45f}, {0.33f, 0.05f, 0.43f}, "box: down a side face"},
      {kThinBox, {-0.2f, 0.078f, 0.0f}, {-0.1f, 0.09f, 0.02f}, "thin box: a rope resting on it"},
      {kCylinder, {-0.1f, -0.56f, 0.05f}, {0.0f, -0.53f, 0.0f}, "cylinder: under the bottom face"},
      {kCylinder, {0.2f, 0.53f, 0.0f}, {0.5f, 0.56f, 0.02f}, "cylinder: over the top face and out past the rim"},
      {kCapsule, {-0.1f, 0.3f, 0.32f}, {0.1f, 0.32f, 0.36f}, "capsule: across its side"},
      {kCapsule, {0.05f, 0.83f, 0.0f}, {0.1f, 0.8f, 0.1f}, "capsule: over a cap"},
      {kSphere, {0.0f, 0.53f, -0.05f}, {0.02f, 0.54f, 0.05f}, "sphere: over the top"},
  };
  for (const Placed& p : cases) {
    SCOPED_TRACE(p.what);
    SegmentContacts contacts;
    contacts.SetShape(*shapes[p.shape].shape, kTurned, kRadius, kMargin);
    SegmentContact closed{}, general{};
    ASSERT_TRUE(contacts.Test(kTurned * p.a, kTurned * p.b, closed));
    ASSERT_TRUE(contacts.TestGeneral(kTurned * p.a, kTurned * p.b, general));
    EXPECT_NEAR(closed.depth, general.depth, kTolerance);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(closed.normal[i], general.normal[i], kTolerance) << "normal axis " << i;
      EXPECT_NEAR(closed.point[i], general.point[i], kTolerance) << "point axis " << i;
    }
  }
}

namespace {

// The cylinder's rounded surface (core radius 0.36, half height 0.46, margin
// 0.04) to a segment's rope, in double precision: a fine sweep of the
// segment, then a finer one around its best sample (the distance is convex
// along the segment). Gives the depth and the nearest parameter.
double CylinderDepth(const btVector3& a, const btVector3& b, double& nearest) {
  auto depth = [&](double t) {
    const double x = a.x() + (b.x() - a.x()) * t, y = a.y() + (b.y() - a.y()) * t, z = a.z() + (b.z() - a.z()) * t;
    const double out = std::max(0.0, std::hypot(x, z) - 0.36), up = std::max(0.0, std::fabs(y) - 0.46);
    return std::hypot(out, up) - 0.04 - kRadius;
  };
  double best = depth(0);
  nearest = 0;
  auto sweep = [&](double from, double to, double step) {
    for (double t = std::max(0.0, from); t <= std::min(1.0, to); t += step)
      if (const double v = depth(t); v < best) best = v, nearest = t;
  };
  constexpr double kCoarse = 1.0 / 2000;
  sweep(0, 1, kCoarse);
  sweep(nearest - kCoarse, nearest + kCoarse, kCoarse / 1000);
  return best;
}

} // namespace

// The general test stops early on the cylinder's curved side and rim (by up to
// 7e-4 m in depth), so there the closed form is held to a fine search instead:
// placed segments across the side, along and over the rim give its depth and
// contact point, and seeded random segments around the whole cylinder (cut
// by its side and faces in every way) its depth.
TEST(SegmentContact, CylinderContactsMatchAFineSearch) {
  auto shapes = Shapes();
  SegmentContacts contacts;
  contacts.SetShape(*shapes[kCylinder].shape, kTurned, kRadius, kMargin);
  auto check = [&](const btVector3& a, const btVector3& b, bool placed) {
    double nearest;
    const double expected = CylinderDepth(a, b, nearest);
    SegmentContact hit{};
    const bool touches = contacts.Test(kTurned * a, kTurned * b, hit);
    if (expected < kMargin - 1e-5 && expected > -0.05) {
      ASSERT_TRUE(touches) << "expected depth " << expected;
    }
    if (!touches || expected <= -0.05) return; // cores overlapping: the general test's case
    EXPECT_NEAR(hit.depth, expected, 2e-6);
    if (!placed) return;
    const btVector3 x = a + (b - a) * static_cast<btScalar>(nearest);
    const btScalar rho = std::hypot(x.x(), x.z());
    btVector3 core(x.x() * std::min(btScalar(1), btScalar(0.36) / rho), std::clamp(x.y(), -0.46f, 0.46f),
                   x.z() * std::min(btScalar(1), btScalar(0.36) / rho));
    const btVector3 point = core + (x - core).normalized() * 0.04f, local = kTurned.inverse() * hit.point;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(local[i], point[i], kTolerance) << "point axis " << i;
  };
  const btVector3 placed[][2] = {
      {{0.42f, 0.0f, -0.05f}, {0.42f, 0.01f, 0.05f}},   // across the side
      {{0.41f, 0.5f, -0.06f}, {0.4f, 0.51f, 0.06f}},    // along the top rim
      {{0.45f, 0.45f, -0.1f}, {0.38f, 0.53f, 0.1f}},    // from beside the side up over the rim
      {{0.1f, -0.53f, 0.39f}, {0.1f, -0.47f, 0.44f}},   // under the bottom rim, slanting out
  };
  for (const auto& s : placed) {
    SCOPED_TRACE(::testing::Message() << "placed segment from " << s[0].x() << ", " << s[0].y() << ", " << s[0].z());
    check(s[0], s[1], true);
  }
  std::mt19937 random(777);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (int k = 0; k < 600 && !HasFailure(); ++k) {
    // Mid points near the side and the rims, segments up to 0.3 m long.
    const float angle = unit(random) * 3.1416f, rho = 0.42f + 0.06f * unit(random);
    const btVector3 mid(rho * std::cos(angle), 0.5f * unit(random) + (k % 2 ? 0.0f : std::copysign(0.3f, unit(random))),
                        rho * std::sin(angle));
    const btVector3 dir = btVector3(unit(random), unit(random), unit(random)) * 0.15f;
    check(mid - dir, mid + dir, false);
  }
}

TEST(SegmentContact, RandomSegmentsTouchAsInTheGeneralTestAndNeverFarther) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    ShapeUnderTest shape(c);
    auto& [contacts, lo, hi] = shape;
    int hits = 0;
    for (int k = 0; k < 4000; ++k) {
      const btVector3 mid(unit(random) * (hi.x() + 0.05f), unit(random) * (hi.y() + 0.05f),
                          unit(random) * (hi.z() + 0.05f));
      btVector3 dir(unit(random), unit(random), unit(random));
      if (dir.length2() < 1e-4f) continue;
      dir = dir.normalized() * 0.05f;
      SegmentContact closed{}, general{};
      const bool hitClosed = contacts.Test(kTurned * (mid - dir), kTurned * (mid + dir), closed);
      const bool hitGeneral = contacts.TestGeneral(kTurned * (mid - dir), kTurned * (mid + dir), general);
      if (hitClosed && hitGeneral) {
        ++hits;
        EXPECT_LE(closed.depth, general.depth + 1e-6f);
      } else if (hitClosed != hitGeneral) {
        // Only at the edge of the contact band may one of them fall outside.
        EXPECT_NEAR(hitClosed ? closed.depth : general.depth, kMargin, 5e-3f) << "only one test found a contact";
      }
      if (HasFailure()) return;
    }
    EXPECT_GT(hits, 400);
  }
}

TEST(SegmentContact, FarSegmentsAreCulledAndOtherShapesUseTheGeneralTest) {
  btConeShape cone(0.4f, 1.0f);
  SegmentContacts contacts;
  contacts.SetShape(cone, btTransform::getIdentity(), kRadius, kMargin);
  SegmentContact closed{}, general{};
  EXPECT_FALSE(contacts.Test({3, 3, 3}, {3.1f, 3, 3}, closed));
  ASSERT_TRUE(contacts.Test({-0.05f, 0.53f, 0.0f}, {0.05f, 0.53f, 0.0f}, closed));
  ASSERT_TRUE(contacts.TestGeneral({-0.05f, 0.53f, 0.0f}, {0.05f, 0.53f, 0.0f}, general));
  EXPECT_FLOAT_EQ(closed.depth, general.depth);
}

// A chain draped over each shape from far off on one side to far off on the
// other: its hits are exactly the single tests of the segments that touch, in
// the chain's order.
TEST(SegmentContact, AChainHitsAsItsSegmentsDoOneByOne) {
  for (ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    ShapeUnderTest shape(c);
    auto& [contacts, lo, hi] = shape;
    std::vector<Vec3> chain;
    for (int i = 0; i <= 40; ++i) {
      const float u = static_cast<float>(i) / 40.0f * 2.0f - 1.0f; // -1 .. 1 across the shape and beyond
      const btVector3 local(u * (hi.x() + 0.3f), hi.y() + 0.02f - 0.1f * u * u, 0.3f * u * hi.z());
      const btVector3 world = kTurned * local;
      chain.push_back({world.x(), world.y(), world.z()});
    }
    std::vector<SegmentHit> hits;
    contacts.TestChain(chain, hits);
    std::size_t next = 0;
    for (std::size_t j = 0; j + 1 < chain.size(); ++j) {
      const btVector3 a(chain[j].x, chain[j].y, chain[j].z), b(chain[j + 1].x, chain[j + 1].y, chain[j + 1].z);
      SegmentContact single{};
      if (!contacts.Test(a, b, single)) continue;
      ASSERT_LT(next, hits.size()) << "segment " << j << " touches but is not in the chain's hits";
      const SegmentHit& hit = hits[next++];
      EXPECT_EQ(hit.segment, j);
      EXPECT_EQ(hit.contact.depth, single.depth);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hit.contact.point[i], single.point[i]);
        EXPECT_EQ(hit.contact.normal[i], single.normal[i]);
      }
    }
    EXPECT_EQ(next, hits.size()) << "the chain has hits the single tests do not";
    EXPECT_GT(next, 3u);
    EXPECT_LT(next, chain.size() - 1) << "the chain should also reach past the shape";
  }
}

// Points whose rope (a ball of its radius) reaches into the shape, as the
// rigid-body library rounds it: at the centre, just within and just beyond
// the rope's radius off a face, and off a box's corner and a cylinder's rim,
// which are rounded; a cone goes through the general test.
TEST(SegmentContact, TouchesWhereTheRopeAroundAPointReachesIn) {
  auto shapes = Shapes();
  const btConvexShape *sphere = shapes[kSphere].shape.get(), *capsule = shapes[kCapsule].shape.get(),
                      *box = shapes[kBox].shape.get(), *cylinder = shapes[kCylinder].shape.get();
  btConeShape cone(0.4f, 1.0f);
  struct Point {
    const btConvexShape* shape;
    btVector3 at; // in the shape's frame
    bool touches;
    const char* what;
  };
  const Point cases[] = {
      {sphere, {0, 0, 0}, true, "sphere: centre"},
      {sphere, {0, 0.52f, 0}, true, "sphere: within the rope's radius"},
      {sphere, {0, 0.53f, 0}, false, "sphere: beyond it"},
      {capsule, {0.32f, 0.4f, 0}, true, "capsule: by its side"},
      {capsule, {0, 0.83f, 0}, false, "capsule: beyond a cap"},
      {box, {0, 0, 0}, true, "box: centre"},
      {box, {0.62f, 0.1f, 0}, true, "box: by a face"},
      {box, {0.63f, 0.1f, 0}, false, "box: beyond a face"},
      {box, {0.6f, 0.2f, 0.4f}, false, "box: off its rounded corner"},
      {cylinder, {0, 0, 0}, true, "cylinder: centre"},
      {cylinder, {0.405f, 0.505f, 0}, true, "cylinder: by its rounded rim"},
      {cylinder, {0.41f, 0.51f, 0}, false, "cylinder: off it"},
      {cylinder, {0.43f, 0, 0}, false, "cylinder: beyond its side"},
      {&cone, {0, 0, 0}, true, "cone: centre"},
      {&cone, {0, 0.1f, 0.05f}, true, "cone: within it"},
      {&cone, {0, 0.7f, 0}, false, "cone: over its tip"},
      {&cone, {3, 3, 3}, false, "cone: far off"},
  };
  for (const Point& p : cases) {
    SCOPED_TRACE(p.what);
    SegmentContacts contacts;
    contacts.SetShape(*p.shape, kTurned, kRadius, kMargin);
    EXPECT_EQ(contacts.Touches(kTurned * p.at), p.touches);
  }
}
