// The render side headless: meshes face outwards at their sizes, the
// collector gathers what is active and allocates nothing in steady frames,
// particles move as documented, the shadow view holds every caster.
// vexa-test: alloc-counter
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "Engine/Graphics/MeshData.h"
#include "Engine/Graphics/ParticleVisuals.h"
#include "Engine/Graphics/RenderSystem.h"
#include "Engine/Graphics/ShadowView.h"
#include "Engine/Graphics/Renderer.h"
#include "Engine/Physics/RopeComponent.h"
#include "Engine/Render/Camera.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

// Covers the way from scene objects to drawable data without opening a window. Built meshes are
// checked for corner order and extent, and the collecting test steps a Runner with a RenderSystem
// attached, then reads back the list it gathered. The particle and shadow functions are called
// directly on hand-made input, with no scene behind them. The collecting test is one long
// sequence: it keeps a reference to the last frame's list and reads it again after later steps, so
// its steps and checks cannot be reordered.
struct Bounds {
  // The low corner starts above the high one, so the first vertex replaces both. A mesh without
  // vertices keeps these inverted values and fails any size check.
  Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
};

// Every triangle's corner order agrees with its vertex normals (so culling
// keeps the outside), and the bounds of the vertices.
Bounds CheckMesh(const MeshData& m) {
  Bounds b;
  EXPECT_EQ(m.indices.size() % 3, 0u);
  // The bound is i + 2 because a failed EXPECT above does not stop the function, and a partial
  // last triangle must not be read.
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const MeshVertex &a = m.vertices[m.indices[i]], &v1 = m.vertices[m.indices[i + 1]], &v2 = m.vertices[m.indices[i + 2]];
    const Vec3 face = Cross(v1.position - a.position, v2.position - a.position);
    // The cross product of a zero-area triangle has no usable direction, and its dot product of
    // about zero would fail the strict check below.
    if (LengthSquared(face) < 1e-12f) continue; // degenerate at poles
    // Only the sign matters, so neither the face vector nor the summed normals need unit length.
    EXPECT_GT(Dot(face, a.normal + v1.normal + v2.normal), 0.0f) << "triangle " << i / 3;
  }
  for (const MeshVertex& v : m.vertices) {
    b.lo = {std::min(b.lo.x, v.position.x), std::min(b.lo.y, v.position.y), std::min(b.lo.z, v.position.z)};
    b.hi = {std::max(b.hi.x, v.position.x), std::max(b.hi.y, v.position.y), std::max(b.hi.z, v.position.z)};
  }
  return b;
}

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST(RenderMeshes, PrimitivesFaceOutwardAtTheirUnitSizes) {
  struct Case {
    PrimitiveType type;
    Vec3 lo, hi;
  };
  const Case cases[] = {
      {PrimitiveType::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {PrimitiveType::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveType::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {PrimitiveType::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PrimitiveName(c.type));
    const Bounds b = CheckMesh(BuildPrimitive(c.type));
    ExpectNear(b.lo, c.lo);
    ExpectNear(b.hi, c.hi);
  }
}

TEST(RenderMeshes, RopeTubeFollowsItsPointsAndFacesOutward) {
  // A sagging rope with a repeated point and a sharp kink.
  const std::vector<Vec3> points{{0, 2, 0}, {0.5f, 1.8f, 0}, {0.5f, 1.8f, 0}, {1, 1.7f, 0}, {1.5f, 1.8f, 0.3f}, {2, 2, 0}};
  MeshData m;
  // The repeated point makes a segment of zero length, which has no direction of its own to orient
  // a ring by.
  AppendTube(points, 0.05f, 8, 3, m);
  ASSERT_FALSE(m.vertices.empty());
  const Bounds b = CheckMesh(m);
  // The points run from x = 0 to x = 2. A ring across a sloping end can reach at most the radius,
  // 0.05, past them, and 0.001 is left for rounding.
  EXPECT_GE(b.lo.x, -0.051f);
  EXPECT_LE(b.lo.x, 0.0f);
  EXPECT_GE(b.hi.x, 2.0f);
  EXPECT_LE(b.hi.x, 2.051f);
  // The bounds cannot show a NaN, because std::min and std::max keep the old value when the
  // comparison is false. One bad coordinate makes this sum not finite.
  for (const MeshVertex& v : m.vertices) EXPECT_TRUE(std::isfinite(v.position.x + v.position.y + v.position.z));

  MeshData none;
  // With all points in one place there is no line to follow, so nothing is appended.
  AppendTube(std::vector<Vec3>{{1, 1, 1}, {1, 1, 1}}, 0.05f, 8, 3, none);
  EXPECT_TRUE(none.vertices.empty());
}

TEST(RenderCollect, GathersWhatIsActiveInDrawOrder) {
  Runner runner;
  auto red = std::make_shared<Material>("red", Color::Red());
  // The camera with the larger depth is created first, so creation order alone would fail the
  // check on cameras[0].
  auto* far = GameObject::Create("cam2")->AddComponent<Camera>();
  far->SetDepth(5);
  auto* near = GameObject::Create("cam1")->AddComponent<Camera>();
  near->SetDepth(-1);
  auto* box = GameObject::Create("box");
  box->AddComponent<MeshRenderer>(PrimitiveType::Box, red);
  box->transform().SetPosition({1, 2, 3});
  box->transform().SetLocalScale({2, 2, 2});
  // This switches off the whole object, while the next line disables only the component. Both must
  // keep the sphere out of the list.
  GameObject::Create("hidden")->AddComponent<MeshRenderer>(PrimitiveType::Sphere)->gameObject().SetActive(false);
  GameObject::Create("off")->AddComponent<MeshRenderer>(PrimitiveType::Sphere)->SetEnabled(false);
  // A rope drawn by a renderer on its own object, one by a renderer on a child.
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  b->transform().SetPosition({2, 0, 0});
  for (int i = 0; i < 2; ++i) {
    auto* ropeObject = GameObject::Create("rope");
    auto* rope = ropeObject->AddComponent<RopeComponent>();
    rope->startAnchor = &a->transform();
    rope->endAnchor = &b->transform();
    GameObject* drawn = ropeObject;
    if (i == 1) {
      drawn = GameObject::Create("mesh");
      drawn->transform().SetParent(&ropeObject->transform());
    }
    // Both rope renderers name a cylinder but must appear as tubes only, which is why the list is
    // expected to hold one mesh, the box.
    drawn->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, red);
  }
  ParticleEmission burst;
  burst.count = 12;
  burst.lifetime = 1.0f;
  auto* fx = GameObject::Create("fx")->AddComponent<ParticleEffect>(burst);

  NullRenderer renderer;
  RenderSystem render(runner.world(), renderer, nullptr);
  runner.loop().AddSystem(&render);
  runner.StepFrames(2); // the ropes are made at the first fixed step
  const RenderList& list = render.LastFrame();
  ASSERT_EQ(list.cameras.size(), 2u);
  EXPECT_EQ(list.cameras[0].depth, -1.0f);
  ASSERT_EQ(list.meshes.size(), 1u);
  EXPECT_EQ(list.meshes[0].color, Color::Red());
  // The box corner at 0.5 is scaled by 2 to 1 and then moved by (1, 2, 3), giving (2, 3, 4).
  ExpectNear(list.meshes[0].model.MultiplyPoint({0.5f, 0.5f, 0.5f}), {2, 3, 4});
  ASSERT_EQ(list.tubes.size(), 2u);
  EXPECT_EQ(list.tubes[1].pointCount, 21u); // 2 m at 0.1 m spacing
  // All tubes share one point array. Twenty segments have 21 points, so offset 20 from firstPoint
  // is the last one, at the end anchor b.
  ExpectNear(list.tubePoints[list.tubes[1].firstPoint + 20], {2, 0, 0});
  EXPECT_EQ(list.tubes[1].color, Color::Red());
  EXPECT_EQ(list.particles.size(), 0u); // not playing

  fx->Play();
  runner.Step();
  EXPECT_EQ(list.particles.size(), 12u);
  // The 1.1 s outlast the particles' lifetime of 1 s.
  runner.StepSeconds(1.1);
  EXPECT_EQ(list.particles.size(), 0u);
  EXPECT_EQ(renderer.frames, static_cast<long>(Time::frameCount()));

  // Steady state: a frame of the same scene allocates nothing.
  fx->Play();
  // The restarted effect and the list get a few frames to settle before counting begins, since the
  // scope counts from its construction.
  runner.StepFrames(3);
  VexaTest::AllocationScope scope;
  runner.StepFrames(10);
  EXPECT_EQ(scope.Count(), 0u);
}

TEST(RenderCollect, ParticlesRiseThenFallAndFade) {
  ParticleEmission e;
  e.count = 50;
  e.lifetime = 2.0f;
  e.speed = 5.0f;
  std::vector<ParticleDraw> early, late, again;
  AppendParticles(e, 0.1f, true, {0, 1, 0}, 42, early);
  // At 1.9 s of a 2 s lifetime the particles are almost gone, so each must be fainter than its
  // counterpart at 0.1 s.
  AppendParticles(e, 1.9f, true, {0, 1, 0}, 42, late);
  AppendParticles(e, 0.1f, true, {0, 1, 0}, 42, again);
  // These stop the test on a wrong count, because the loop uses one index for all three lists.
  ASSERT_EQ(early.size(), 50u);
  ASSERT_EQ(late.size(), 50u);
  for (std::size_t i = 0; i < early.size(); ++i) {
    EXPECT_GT(early[i].position.y, 1.0f);
    EXPECT_LT(late[i].color.a, early[i].color.a);
    EXPECT_EQ(early[i].position, again[i].position); // the same every run
  }
}

TEST(RenderShadow, LightViewHoldsEveryCaster) {
  RenderList list;
  Mat4 view;
  // An empty list has no caster to fit, so the call reports false.
  EXPECT_FALSE(FitShadowView(list, view));
  list.meshes.push_back({PrimitiveType::Plane, Mat4::TRS({0, 0, 0}, Quat::Identity(), {2, 1, 2}), Color::White()});
  list.meshes.push_back({PrimitiveType::Box, Mat4::TRS({3, 5, -2}, Quat::FromEuler(20, 30, 0), {1, 2, 1}), Color::Red()});
  list.meshes.push_back({PrimitiveType::Sphere, Mat4::TRS({0, 40, 0}, Quat::Identity(), Vec3::One()), {1, 1, 1, 0.5f}});
  list.tubePoints = {{-4, 2, 0}, {4, 2, 0}};
  // The tube takes two points starting at index 0 of tubePoints, with a radius of 0.05.
  list.tubes.push_back({0, 2, 0.05f, Color::White()});
  ASSERT_TRUE(FitShadowView(list, view));
  // The plane's half size of 5 is scaled by 2, hence the corners at 10. The rope points lie one
  // radius above and below its line at y = 2.
  const Vec3 corners[] = {{-10, 0, -10}, {10, 0, 10}, {-10, 0, 10}, {3.5f, 7, -2}, {-4, 2.05f, 0}, {4, 1.95f, 0}};
  for (const Vec3& c : corners) {
    const Vec3 clip = view.MultiplyPoint(c);
    // A point is inside the view when each clip coordinate lies between -1 and 1.
    EXPECT_LE(std::fabs(clip.x), 1.0f) << c.x << "," << c.y << "," << c.z;
    EXPECT_LE(std::fabs(clip.y), 1.0f);
    EXPECT_LE(std::fabs(clip.z), 1.0f);
  }
  // The see-through sphere casts nothing: the box does not reach up to it.
  const Vec3 sphere = view.MultiplyPoint({0, 40, 0});
  EXPECT_TRUE(std::fabs(sphere.x) > 1 || std::fabs(sphere.y) > 1 || std::fabs(sphere.z) > 1);
}
