// Vectors and quaternions: the rotation convention (yaw around Y, Z then X
// then Y), Euler round trips including the gimbal case, and safe edge cases.
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {
// The tolerance is absolute and applies to each component separately, so it suits values near one.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(const Quat& a, const Quat& b) { EXPECT_LT(Angle(a, b), 0.05f); }
} // namespace

TEST(Vector, BasicOps) {
  Vec3 a{1, 2, 3}, b{4, -5, 6};
  EXPECT_EQ(a + b, (Vec3{5, -3, 9}));
  EXPECT_EQ(a - b, (Vec3{-3, 7, -3}));
  EXPECT_EQ(2.0f * a, (Vec3{2, 4, 6}));
  EXPECT_FLOAT_EQ(Dot(a, b), 12.0f);
  EXPECT_EQ(Cross(Vec3::Right(), Vec3::Up()), Vec3::Forward());
  // By components: 2*6 - 3*(-5) = 27, 3*4 - 1*6 = 6, 1*(-5) - 2*4 = -13.
  EXPECT_EQ(Cross(a, b), (Vec3{27, 6, -13}));
  EXPECT_FLOAT_EQ(Length(Vec3{3, 4, 0}), 5.0f);
  EXPECT_EQ(Lerp(a, b, 0.5f), (Vec3{2.5f, -1.5f, 4.5f}));
  ExpectNear(Normalized(Vec3{0, 0, 7}), Vec3::Forward());
  EXPECT_EQ(Normalized(Vec3{}), Vec3{}); // no NaN from a zero vector
  EXPECT_FLOAT_EQ(Length(Vec2{3, 4}), 5.0f);
}

TEST(Quaternion, AxesFollowTheLeftHandedYUpConvention) {
  ExpectNear(Quat::AngleAxis(90, Vec3::Up()) * Vec3::Forward(), Vec3::Right());
  // A positive turn around X tips the view downwards, which is easy to get reversed.
  ExpectNear(Quat::AngleAxis(90, Vec3::Right()) * Vec3::Forward(), Vec3::Down());
  ExpectNear(Quat::AngleAxis(90, Vec3::Forward()) * Vec3::Right(), Vec3::Up());
  ExpectNear(Quat::FromEuler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
  // A zero axis has no direction to turn around, so the angle is ignored.
  EXPECT_EQ(Quat::AngleAxis(30, Vec3{}), Quat::Identity());
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  Vec3 e{30, 50, 70};
  // In a quaternion product the right-hand factor acts first, so Z is written last.
  Quat expected = Quat::AngleAxis(e.y, Vec3::Up()) * Quat::AngleAxis(e.x, Vec3::Right()) *
                  Quat::AngleAxis(e.z, Vec3::Forward());
  ExpectSameRotation(Quat::FromEuler(e), expected);
  Vec3 v{0.3f, -1.2f, 2.0f};
  // Turns the vector three times without multiplying quaternions together, which checks the
  // product order independently.
  Vec3 stepwise = Quat::AngleAxis(e.y, Vec3::Up()) *
                  (Quat::AngleAxis(e.x, Vec3::Right()) * (Quat::AngleAxis(e.z, Vec3::Forward()) * v));
  ExpectNear(Quat::FromEuler(e) * v, stepwise);
}

TEST(Quaternion, EulerRoundTrips) {
  struct Case {
    Vec3 in, out;
  };
  // ToEuler returns angles from 0 up to 360, so -10 comes back as 350 and 400 as 40. Pitch 89 lies
  // close to the gimbal case but must still keep its separate Y and Z.
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},
      {{-10, -20, -30}, {350, 340, 330}}, {{45, 400, 0}, {45, 40, 0}},
      {{0, 180, 0}, {0, 180, 0}},     {{89, 10, 20}, {89, 10, 20}},
      {{90, 30, 0}, {90, 30, 0}},     {{270, 0, 0}, {270, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    Vec3 got = Quat::FromEuler(c.in).ToEuler();
    // The wider tolerance is in degrees; precision drops near a pitch of 90.
    ExpectNear(got, c.out, 0.05f);
    ExpectSameRotation(Quat::FromEuler(got), Quat::FromEuler(c.in));
  }
  // Gimbal lock: Z folds into Y, and the rotation is still the same.
  Quat locked = Quat::FromEuler(90, 30, 40);
  // At pitch 90 only Y minus Z matters, here 30 - 40 = -10, so the angles cannot be compared with
  // the input one by one.
  ExpectSameRotation(Quat::FromEuler(locked.ToEuler()), locked);
}

TEST(Quaternion, InverseSlerpAndNormalize) {
  Quat q = Quat::FromEuler(12, 34, 56);
  ExpectSameRotation(q * Inverse(q), Quat::Identity());
  Vec3 v{1, 2, 3};
  ExpectNear(Inverse(q) * (q * v), v);
  Quat a = Quat::AngleAxis(0, Vec3::Up()), b = Quat::AngleAxis(90, Vec3::Up());
  ExpectSameRotation(Slerp(a, b, 0.5f), Quat::AngleAxis(45, Vec3::Up()));
  ExpectSameRotation(Slerp(a, b, 1.0f), b);
  EXPECT_NEAR(Angle(a, b), 90.0f, 0.01f);
  // A zero quaternion has no length to divide by, and identity stands in for it.
  EXPECT_EQ(Normalized(Quat{0, 0, 0, 0}), Quat::Identity());
  Quat n = Normalized(Quat{0, 2, 0, 0});
  EXPECT_FLOAT_EQ(n.y, 1.0f);
}
