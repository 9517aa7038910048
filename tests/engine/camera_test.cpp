// Cameras: a press ray through a screen point lands on the floor where plain
// trigonometry says it must, world-to-screen inverts it, orthographic rays,
// a lens shift, aspect from the screen, and the screen settings themselves.
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace Engine;

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public ::testing::Test {
protected:
  void SetUp() override { Screen::Reset(); }
  void TearDown() override { Screen::Reset(); }
  Camera* MakeCamera(Vec3 position, Vec3 euler) {
    auto* go = GameObject::Create("camera");
    go->transform().SetPosition(position);
    go->transform().SetEulerAngles(euler);
    return go->AddComponent<Camera>();
  }
  Runner runner;
};
} // namespace

TEST_F(CameraTest, PressRayHitsTheFloorWhereTrigonometrySays) {
  // 10 m up, 10 m back, pitched down 40 degrees; 60 degree vertical view.
  Camera* cam = MakeCamera({0, 10, -10}, {40, 0, 0});
  const float w = 540, h = 960, aspect = w / h, tanHalf = std::tan(30 * kDeg);

  const Vec2 points[] = {{270, 480}, {400, 300}, {20, 900}, {539, 1}};
  for (Vec2 p : points) {
    // Direction in camera space, then pitched about X: forward tips down by
    // sin, up tips forward by sin.
    const float cx = (p.x / w * 2 - 1) * tanHalf * aspect, cy = (p.y / h * 2 - 1) * tanHalf;
    const float c = std::cos(40 * kDeg), s = std::sin(40 * kDeg);
    const Vec3 dir{cx, cy * c - s, cy * s + c};
    const float t = 10.0f / -dir.y;
    const Vec3 expected{dir.x * t, 0.0f, -10.0f + dir.z * t};

    const Ray ray = cam->ScreenPointToRay(p);
    ASSERT_LT(ray.direction.y, 0.0f);
    const float d = -ray.origin.y / ray.direction.y;
    ExpectNear(ray.GetPoint(d), expected);
    EXPECT_NEAR(Length(ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(Dot(ray.origin - Vec3{0, 10, -10}, cam->transform().forward()), cam->nearClipPlane(), 1e-4f);

    const Vec3 back = cam->WorldToScreenPoint(expected);
    EXPECT_NEAR(back.x, p.x, 0.02f);
    EXPECT_NEAR(back.y, p.y, 0.02f);
    EXPECT_NEAR(back.z, Dot(expected - Vec3{0, 10, -10}, cam->transform().forward()), 1e-3f);
  }
  // The screen centre looks straight along the camera's forward axis.
  ExpectNear(cam->ScreenPointToRay(Vec2{w / 2, h / 2}).direction, cam->transform().forward(), 1e-5f);
  // At depth zero the screen point is the camera itself.
  ExpectNear(cam->ScreenToWorldPoint({100, 200, 0}), {0, 10, -10});
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndSpanTheSize) {
  Camera* cam = MakeCamera({1, 2, -10}, {0, 0, 0});
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(5);
  const float halfWidth = 5.0f * 540.0f / 960.0f;

  const Ray corner = cam->ScreenPointToRay(Vec2{540, 960});
  ExpectNear(corner.origin, {1 + halfWidth, 7, -10 + cam->nearClipPlane()});
  ExpectNear(corner.direction, Vec3::Forward());
  ExpectNear(cam->WorldToScreenPoint({1 - halfWidth, -3, 0}), {0, 0, 10});
  ExpectNear(cam->ScreenToWorldPoint({270, 480, 4}), {1, 2, -6});
}

TEST_F(CameraTest, ALensShiftMovesThePictureEvenlyAndPressRaysFollowIt) {
  for (bool ortho : {false, true}) {
    Camera* cam = MakeCamera({0, 10, -10}, {40, 0, 0});
    cam->SetOrthographic(ortho);
    const Vec3 points[] = {{0, 0, 0}, {3, 0, 4}, {-2, 1, -3}};
    Vec3 before[3];
    for (int i = 0; i < 3; ++i) before[i] = cam->WorldToScreenPoint(points[i]);
    cam->SetLensShift({-0.25f, 0.1f});
    cam->SetLensShift({NAN, 0}); // ignored
    for (int i = 0; i < 3; ++i) {
      // Every point moves by the same pixels; its depth stays.
      ExpectNear(cam->WorldToScreenPoint(points[i]), before[i] + Vec3{-0.25f * 540, 0.1f * 960, 0}, 0.02f);
      // The press ray through where the point now shows still passes through it.
      const Vec3 shown = cam->WorldToScreenPoint(points[i]);
      const Ray ray = cam->ScreenPointToRay(Vec2{shown.x, shown.y});
      const Vec3 toPoint = points[i] - ray.origin;
      ExpectNear(ray.GetPoint(Dot(toPoint, ray.direction)), points[i], 2e-3f);
      ExpectNear(cam->ScreenToWorldPoint(shown), points[i], 2e-3f);
    }
  }
}

TEST_F(CameraTest, ProjectionMapsTheClipRangeForTheWindow) {
  Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
  cam->SetClipPlanes(0.5f, 50.0f);
  for (bool ortho : {false, true}) {
    cam->SetOrthographic(ortho);
    const Mat4 vp = cam->projectionMatrix() * cam->worldToCameraMatrix();
    EXPECT_NEAR(vp.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(vp.MultiplyPoint({0, 0, 50.0f}).z, 1.0f, 1e-4f);
  }
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
  Camera* cam = MakeCamera({}, {});
  EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 960.0f);
  Screen::SetSize(1000, 500);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  cam->SetAspect(1.5f);
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
  cam->SetAspect(-1.0f); // ignored
  EXPECT_FLOAT_EQ(cam->aspect(), 1.5f);
  cam->ResetAspect();
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
}

TEST(Screen, DefaultsAndSettings) {
  Screen::Reset();
  EXPECT_EQ(Screen::width(), 540);
  EXPECT_EQ(Screen::height(), 960);
  EXPECT_FLOAT_EQ(Screen::dpi(), 160.0f);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 540, 960}));

  Screen::SetSize(1080, 2340);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 0, 1080, 2340})); // follows the size until set
  Screen::SetSafeArea({0, 30, 1080, 2250});
  Screen::SetSize(1080, 2400);
  EXPECT_EQ(Screen::safeArea(), (Rect{0, 30, 1080, 2250}));
  Screen::SetSize(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
  Screen::SetDpi(std::nanf(""));
  EXPECT_FLOAT_EQ(Screen::dpi(), 0.0f);
  Screen::Reset();
}
