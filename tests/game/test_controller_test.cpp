// The test controller in the test scene: the hello label swings 200 units
// down and back every two seconds without end, one space press reloads the
// scene exactly once (held or not) with a fresh controller start and the
// label's tween begun anew, and a scene without the label gets one error.
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Tween/TweenSystem.h"
#include "Engine/Ui/RectTransform.h"
#include "Framework/EventController.h"
#include "Framework/UIGroup.h"
#include "Framework/_BaseController.h"
#include "Game/Scene/TestScene.h"
#include "Game/TestController.h"

#include <gtest/gtest.h>

using namespace Engine;
using Vexa::_BaseController;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kStartY = 100; // where the scene puts the label

class TestControllerTest : public ::testing::Test {
protected:
  void SetUp() override {
    runner.SetBuildList({Vexa::TestScene()});
    Input::SetSource(input);
    runner.LoadScene(0);
    runner.Step(); // the start calls
  }

  float LabelY() { return _BaseController::UI()->textHello->gameObject().GetComponent<RectTransform>()->anchoredPosition().y; }
  void Play() {
    while (!input->Finished()) runner.Step();
    runner.Step(); // the scene load takes effect at the end of the frame
  }

  ScopedLogCapture log;
  Runner runner;
  std::shared_ptr<ScriptedInputSource> input = std::make_shared<ScriptedInputSource>();
};

TEST_F(TestControllerTest, TheHelloLabelSwingsDownAndBackWithoutEnd) {
  EXPECT_EQ(log->Count("textHello"), 1u);
  runner.StepSeconds(2.0 - kFrame); // two seconds since the start call's frame
  EXPECT_NEAR(LabelY(), kStartY - 200, 0.01f);
  runner.StepSeconds(2.0);
  EXPECT_NEAR(LabelY(), kStartY, 0.01f);
  runner.StepSeconds(6.0);
  EXPECT_NEAR(LabelY(), kStartY - 200, 0.01f);
  EXPECT_EQ(runner.tweens().ActiveCount(), 1u);
}

TEST_F(TestControllerTest, OneSpacePressReloadsOnceHeldOrNot) {
  runner.StepSeconds(1.0);
  input->KeyDown(KeyCode::Space);
  Play();
  EXPECT_EQ(log->Count("Reload Scene"), 1u);
  EXPECT_EQ(log->Count("textHello"), 2u); // the new scene's controller started afresh
  EXPECT_EQ(runner.tweens().ActiveCount(), 1u);
  EXPECT_NEAR(LabelY(), kStartY, 5.0f); // the new label's tween begins at its own position
  input->Hold(30);
  Play();
  EXPECT_EQ(log->Count("Reload Scene"), 1u);
  input->KeyUp(KeyCode::Space).KeyDown(KeyCode::Space).KeyUp(KeyCode::Space);
  Play();
  EXPECT_EQ(log->Count("Reload Scene"), 2u);
  EXPECT_EQ(log->Count("textHello"), 3u);
  EXPECT_TRUE(log->Texts(LogType::Error).empty());
  EXPECT_TRUE(log->Texts(LogType::Exception).empty());
}

TEST(TestControllerAlone, ASceneWithoutTheLabelGetsOneError) {
  ScopedLogCapture log;
  Runner runner;
  runner.SetBuildList({{"bare", [](Scene&) {
                          GameObject* root = GameObject::Create("EventController");
                          root->AddComponent<Vexa::EventController>()->m_SceneRootObj = root;
                          GameObject* test = GameObject::Create("Test");
                          test->transform().SetParent(&root->transform());
                          test->AddComponent<Vexa::TestController>();
                        }}});
  runner.LoadScene(0);
  runner.Step();
  EXPECT_EQ(log->Count("textHello"), 1u);
  EXPECT_EQ(log->Texts(LogType::Error).size(), 1u);
  EXPECT_EQ(runner.tweens().ActiveCount(), 0u);
}

} // namespace
