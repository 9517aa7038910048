// The main camera's sizes, the pointer as touch or mouse, one-axis node
// changes, the turn toward a Z angle at 1500 degrees a second, and the grid
// and sprite fits (expected values worked out by hand).
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Texture.h"
#include "Helpers/CameraHelper.h"
#include "Helpers/InputHelper.h"
#include "Helpers/TransformHelper.h"

#include <gtest/gtest.h>

namespace {
using Engine::Vec2;
using Engine::Vec3;

// The limit applies to the distance between the two points, not to each component.
void ExpectNear(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
  EXPECT_LE(Engine::Distance(actual, expected), eps) << actual.x << " " << actual.y << " " << actual.z;
}

class SceneHelpers : public ::testing::Test {
protected:
  // Screen and input are global, so they are reset around each test. The runner member is built
  // before SetUp and destroyed after TearDown, so it is still alive during both.
  void SetUp() override { Engine::Screen::Reset(); }
  void TearDown() override {
    Engine::Input::Reset();
    Engine::Screen::Reset();
  }
  // Half height 5; the screen's aspect unless one is given.
  Engine::Camera& OrthographicCamera(float aspect = 0) {
    auto* go = Engine::GameObject::Create("camera");
    // The camera stands off the origin so that a conversion which ignored its position would be
    // noticed.
    go->transform().SetPosition({1, 2, -10});
    auto* camera = go->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5);
    if (aspect > 0) camera->SetAspect(aspect);
    return *camera;
  }
  Engine::Runner runner;
};

TEST_F(SceneHelpers, MainCameraSizes) {
  Engine::Camera& camera = OrthographicCamera(0.5f);
  CameraHelper::SetMainCam(camera);
  EXPECT_EQ(CameraHelper::MainCam.Get(), &camera);
  // The half height is the orthographic size, and widths are heights times the aspect: 10 x 0.5 =
  // 5.
  EXPECT_EQ(CameraHelper::MainCamHalfHeight, 5.0f);
  EXPECT_EQ(CameraHelper::MainCamHeight, 10.0f);
  EXPECT_EQ(CameraHelper::MainCamHalfWidth, 2.5f);
  EXPECT_EQ(CameraHelper::MainCamWidth, 5.0f);
  camera.SetOrthographicSize(2);
  // These two read the camera at the time of the call: 2 x 2 = 4 high and 4 x 0.5 = 2 wide.
  EXPECT_EQ(CameraHelper::GetCamHeight(camera), 4.0f);
  EXPECT_EQ(CameraHelper::GetCamWidth(camera), 2.0f);
  EXPECT_EQ(CameraHelper::MainCamHeight, 10.0f); // kept from the last SetMainCam
}

TEST_F(SceneHelpers, PointerFromTheMouseOrTheFirstTouch) {
  auto mouse = std::make_shared<Engine::ScriptedInputSource>();
  // The press must count as a click for one step only, so the second step has to report none.
  mouse->Press({10, 20}).Release();
  Engine::Input::SetSource(mouse);
  runner.Step();
  EXPECT_TRUE(InputHelper::IsClickDown());
  EXPECT_EQ(InputHelper::GetClickScreenPos(), (Vec3{10, 20, 0}));
  runner.Step();
  EXPECT_FALSE(InputHelper::IsClickDown());

  auto touch = std::make_shared<Engine::ScriptedInputSource>(Engine::ScriptedInputSource::Pointer::Touch);
  Engine::Camera& camera = OrthographicCamera();
  const Vec2 centre{camera.pixelWidth() / 2, camera.pixelHeight() / 2};
  // The offset is measured in screen heights, so the expected world distance does not depend on
  // the resolution.
  touch->Press(centre).MoveTo({centre.x + camera.pixelHeight() / 10, centre.y});
  Engine::Input::SetSource(touch);
  runner.Step();
  EXPECT_TRUE(InputHelper::IsClickDown());
  EXPECT_EQ(InputHelper::GetClickScreenPos(), (Vec3{centre.x, centre.y, 0}));
  // The screen centre lies on the camera's axis; a tenth of the screen height
  // to the right is a tenth of the 10-unit visible height.
  ExpectNear(InputHelper::GetClickWorldPos(camera), {1, 2, -10});
  runner.Step();
  // The screen position has z 0, so the world point keeps the camera's own z of -10.
  ExpectNear(InputHelper::GetClickWorldPos(camera), {2, 2, -10});
}

TEST_F(SceneHelpers, OneAxisChangesOfANode) {
  auto* parent = Engine::GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  auto* child = Engine::GameObject::Create("child");
  // With false the child keeps its local values, so after the next line its world position is (11,
  // 2, 3).
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({1, 2, 3});
  Engine::Transform& node = child->transform();

  // The setters without Local work in world space: x 4 under a parent at 10 is a local x of -6.
  // SetLocalX to 0 then puts the node at world x 10.
  TransformHelper::SetX(node, 4);
  ExpectNear(node.position(), {4, 2, 3});
  TransformHelper::SetY(node, 5);
  TransformHelper::SetZ(node, 6);
  ExpectNear(node.position(), {4, 5, 6});
  TransformHelper::SetLocalX(node, 0);
  ExpectNear(node.position(), {10, 5, 6});
  TransformHelper::SetLocalY(node, 1);
  TransformHelper::SetLocalZ(node, 2);
  ExpectNear(node.localPosition(), {0, 1, 2});

  TransformHelper::SetRotateY(node, 90);
  // The angles are read back from a rotation, hence the wider tolerance.
  ExpectNear(node.eulerAngles(), {0, 90, 0}, 1e-3f);
  TransformHelper::SetRotateX(node, 30);
  // Changing one angle must leave the other as it was.
  ExpectNear(node.eulerAngles(), {30, 90, 0}, 1e-3f);
}

TEST_F(SceneHelpers, TurnTowardAZAngleAtMost1500DegreesASecond) {
  Engine::Transform& node = Engine::GameObject::Create("node")->transform();
  // The turn per call depends on the length of the last step: 1500 x 0.01 = 15, so a step must run
  // before the first call.
  runner.Step(0.01); // 15 degrees a call
  const Engine::Quat target = Engine::Quat::FromEuler(0, 0, 90);
  TransformHelper::SetRotateZ(node, 90);
  EXPECT_NEAR(Engine::Angle(node.rotation(), Engine::Quat::Identity()), 15.0f, 0.05f);
  for (int i = 0; i < 4; ++i)
    TransformHelper::SetRotateZ(node, 90);
  // Five calls make 75 degrees, which leaves 15 to the target.
  EXPECT_NEAR(Engine::Angle(node.rotation(), target), 15.0f, 0.05f);
  TransformHelper::SetRotateZ(node, 90);
  // The sixth call reaches 90; this one must stay there and not overshoot.
  TransformHelper::SetRotateZ(node, 90);
  EXPECT_NEAR(Engine::Angle(node.rotation(), target), 0.0f, 0.05f);
  EXPECT_NEAR(node.eulerAngles().z, 90.0f, 0.05f);
}

TEST_F(SceneHelpers, GridAndSpriteFit) {
  // 3 x 2 cells of 1 x 1 with gaps of 0.1 cell: 3 + 2 x 0.1 wide, 2 + 1 x 0.1 high.
  ExpectNear(TransformHelper::GetSizeGridsFit({1, 1}, 3, 2, 0.1f), {3.2f, 2.1f, 0});
  ExpectNear(TransformHelper::GetSizeGridsFit({2, 0.5f}, 4, 1, 0), {8, 0.5f, 0});
  // A 200 x 100 pixel sprite at 100 pixels a unit is 2 x 1 units.
  auto texture = std::make_shared<Engine::Texture>("cells", 200, 100);
  auto sprite = Engine::Sprite::Create(texture, {0, 0, 200, 100});
  // The scale is the grid's size divided by the sprite's: 3.2 / 2 = 1.6 and 2.1 / 1 = 2.1. Half a
  // turn changes nothing, and 89.9 degrees is not yet treated as a quarter turn.
  ExpectNear(TransformHelper::GetScaleSpriteFit(*sprite, {1, 1}, 3, 2, 0.1f, 0), {1.6f, 2.1f, 1});
  ExpectNear(TransformHelper::GetScaleSpriteFit(*sprite, {1, 1}, 3, 2, 0.1f, 180), {1.6f, 2.1f, 1});
  ExpectNear(TransformHelper::GetScaleSpriteFit(*sprite, {1, 1}, 3, 2, 0.1f, 89.9f), {1.6f, 2.1f, 1});
  // At a quarter turn the sprite's width runs along the grid's height, so the sides swap: 2.1 / 2
  // = 1.05 and 3.2 / 1 = 3.2.
  for (float swapped : {-90.0f, 90.0f, 270.0f})
    ExpectNear(TransformHelper::GetScaleSpriteFit(*sprite, {1, 1}, 3, 2, 0.1f, swapped), {1.05f, 3.2f, 1});
}

} // namespace
