// Retained UI: canvas scale factors, rectangles through the parent chain,
// image fill settings, click listeners (scene versus run-time), and presses
// routed topmost first through the event system and its switch.
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Ui/Button.h"
#include "Engine/Ui/Canvas.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Engine/Ui/EventSystem.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/RectTransform.h"
#include "Engine/Ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using Strings = std::vector<std::string>;

namespace {
class UiTest : public ::testing::Test {
protected:
  void SetUp() override { Screen::Reset(); }
  void TearDown() override { Screen::Reset(); }

  // A root canvas scaled against a 540 x 960 reference, matching the width.
  RectTransform* MakeCanvas(int sortingOrder = 0) {
    RectTransform* rt = RectTransform::CreateObject("Canvas");
    rt->gameObject().AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
    auto* scaler = rt->gameObject().AddComponent<CanvasScaler>();
    scaler->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 960});
    return rt;
  }
  // An element centred at (x, y) of its parent's lower-left corner, w x h.
  RectTransform* Element(RectTransform* parent, const char* name, float x, float y, float w, float h) {
    RectTransform* rt = RectTransform::CreateObject(name, &parent->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({x, y});
    rt->SetSizeDelta({w, h});
    return rt;
  }
  Button* MakeButton(RectTransform* parent, const char* name, float x, float y, float w, float h, Strings& log) {
    RectTransform* rt = Element(parent, name, x, y, w, h);
    rt->gameObject().AddComponent<Image>();
    auto* b = rt->gameObject().AddComponent<Button>();
    b->onClick().AddListener([&log, name] { log.push_back(name); });
    return b;
  }
  void Tap(EventSystem& es, Vec2 p, int pointer = EventSystem::kMousePointerId) {
    es.ProcessPointer(pointer, p, true, false);
    es.ProcessPointer(pointer, p, false, true);
  }

  Runner runner;
};

void ExpectRect(Rect a, Rect b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
  EXPECT_NEAR(a.width, b.width, 1e-3f);
  EXPECT_NEAR(a.height, b.height, 1e-3f);
}
} // namespace

TEST_F(UiTest, ScalerBlendsWidthAndHeightRatiosLogarithmically) {
  CanvasScaler scaler;
  scaler.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution({1080, 1920});
  struct Case {
    Vec2 screen;
    float match, expected;
  };
  // Expected values worked out by hand: 2^((1-m)*log2(w/rw) + m*log2(h/rh)).
  const Case cases[] = {
      {{540, 960}, 0.5f, 0.5f},      // both ratios 1/2
      {{1080, 1080}, 0.0f, 1.0f},    // width ratio 1
      {{1080, 1080}, 1.0f, 0.5625f}, // height ratio 1080/1920
      {{1080, 1080}, 0.5f, 0.75f},   // sqrt(1 * 0.5625)
      {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
  };
  for (const Case& c : cases) {
    scaler.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
  }
  scaler.SetMatchWidthOrHeight(7); // clamped to 1
  EXPECT_FLOAT_EQ(scaler.matchWidthOrHeight(), 1.0f);
  scaler.SetScaleMode(CanvasScaleMode::ConstantPixelSize);
  EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({4000, 10}), 1.0f);
}

TEST_F(UiTest, CanvasScaleShowsInItsTransformAndRectsFollowTheChain) {
  Screen::SetSize(1080, 1920); // twice the reference: scale 2
  RectTransform* canvas = MakeCanvas();
  runner.Step();
  EXPECT_FLOAT_EQ(canvas->transform().localScale().y, 2.0f);
  ExpectRect(canvas->ScreenRect(), {0, 0, 1080, 1920});

  // Pinned to the top-right corner, 10 x 20 units in from it.
  RectTransform* badge = RectTransform::CreateObject("badge", &canvas->transform());
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetPivot({1, 1});
  badge->SetAnchoredPosition({-10, -20});
  badge->SetSizeDelta({100, 50});
  ExpectRect(badge->ScreenRect(), {1080 - 20 - 200, 1920 - 40 - 100, 200, 100});
  // A quarter turn about its pivot (the top-right corner) swings its width
  // downwards and its height out to the right.
  badge->transform().SetLocalEulerAngles({0, 0, 90});
  ExpectRect(badge->ScreenRect(), {1060, 1880 - 200, 100, 200});
  EXPECT_NEAR(badge->ScreenCorners()[2].x, 1060, 1e-3f); // the pivot corner stays put
  EXPECT_NEAR(badge->ScreenCorners()[2].y, 1880, 1e-3f);
  EXPECT_TRUE(badge->ContainsScreenPoint({1070, 1700}));
  EXPECT_FALSE(badge->ContainsScreenPoint({1010, 1700}));
  badge->transform().SetLocalEulerAngles({0, 0, 0});

  // Stretched over the canvas with a 20-unit margin, and a child in its corner.
  RectTransform* panel = RectTransform::CreateObject("panel", &canvas->transform());
  panel->StretchToParent();
  panel->SetSizeDelta({-40, -40});
  RectTransform* corner = Element(panel, "corner", 5, 5, 10, 10);
  corner->SetPivot({0, 0});
  ExpectRect(panel->ScreenRect(), {40, 40, 1000, 1840});
  ExpectRect(corner->ScreenRect(), {50, 50, 20, 20});
  ExpectRect(corner->rect(), {0, 0, 10, 10});

  // Scaled about its pivot, and the screen size changing under it.
  corner->transform().SetLocalScale({2, 2, 1});
  ExpectRect(corner->ScreenRect(), {50, 50, 40, 40});
  Screen::SetSize(540, 960);
  runner.Step();
  EXPECT_FLOAT_EQ(canvas->transform().localScale().y, 1.0f);
  ExpectRect(panel->ScreenRect(), {20, 20, 500, 920});
  EXPECT_TRUE(corner->ContainsScreenPoint({25, 25}));
  EXPECT_FALSE(corner->ContainsScreenPoint({46, 25}));
}

TEST_F(UiTest, ImageFillSettingsStayInRange) {
  Image img;
  img.SetFillAmount(1.7f);
  EXPECT_EQ(img.fillAmount(), 1.0f);
  img.SetFillAmount(-0.2f);
  EXPECT_EQ(img.fillAmount(), 0.0f);
  img.SetFillAmount(std::nanf(""));
  EXPECT_EQ(img.fillAmount(), 0.0f);
  img.SetFillOrigin(Image::kRadialLeft);
  EXPECT_EQ(img.fillOrigin(), 3);
  img.SetFillMethod(FillMethod::Horizontal); // origin 3 has no horizontal meaning
  EXPECT_EQ(img.fillOrigin(), 0);
  img.SetFillOrigin(2);
  EXPECT_EQ(img.fillOrigin(), 0);
  img.SetFillOrigin(Image::kOriginRight);
  EXPECT_EQ(img.fillOrigin(), 1);
}

TEST_F(UiTest, RemoveAllListenersClearsRunTimeListenersAndKeepsSceneOnes) {
  Strings log;
  auto* b = RectTransform::CreateObject("button")->gameObject().AddComponent<Button>();
  b->onClick().AddPersistentListener([&] { log.push_back("scene"); });
  b->onClick().AddListener([&] { log.push_back("runtime1"); });
  const auto second = b->onClick().AddListener([&] { log.push_back("runtime2"); });
  b->onClick().AddListener([&] { throw std::runtime_error("listener failed"); });
  b->onClick().AddListener([&] { log.push_back("after-throw"); });

  ScopedLogCapture cap;
  EXPECT_TRUE(b->Click());
  EXPECT_EQ(log, (Strings{"scene", "runtime1", "runtime2", "after-throw"}));
  EXPECT_EQ(cap->Texts(LogType::Exception).size(), 1u);

  log.clear();
  b->onClick().RemoveListener(second);
  b->onClick().RemoveAllListeners();
  EXPECT_EQ(b->onClick().GetRuntimeListenerCount(), 0);
  EXPECT_EQ(b->onClick().GetPersistentEventCount(), 1);
  b->Click();
  EXPECT_EQ(log, (Strings{"scene"}));

  // A listener that swaps the run-time listeners takes effect from the next click.
  log.clear();
  b->onClick().AddListener([&] {
    log.push_back("swap");
    b->onClick().RemoveAllListeners();
    b->onClick().AddListener([&] { log.push_back("new"); });
  });
  b->Click();
  b->Click();
  EXPECT_EQ(log, (Strings{"scene", "swap", "scene", "new"}));

  // A copy of the button keeps the scene listeners only.
  GameObject* copy = World::Current().Instantiate(b->gameObject());
  EXPECT_EQ(copy->GetComponent<Button>()->onClick().GetPersistentEventCount(), 1);
  EXPECT_EQ(copy->GetComponent<Button>()->onClick().GetRuntimeListenerCount(), 0);

  b->SetInteractable(false);
  EXPECT_FALSE(b->Click());
}

TEST_F(UiTest, PressGoesToTheTopmostRaycastTarget) {
  Strings log;
  RectTransform* canvas = MakeCanvas();
  auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  Button* under = MakeButton(canvas, "under", 100, 100, 100, 100, log);
  Button* over = MakeButton(canvas, "over", 150, 100, 100, 100, log); // later sibling: on top
  // A label inside "over" takes the press for its button.
  RectTransform* label = Element(over->gameObject().GetComponent<RectTransform>(), "label", 50, 50, 40, 40);
  label->gameObject().AddComponent<Text>("Drop");
  // A plain image on top of "under"'s left edge swallows presses there...
  RectTransform* cover = Element(canvas, "cover", 60, 100, 20, 20);
  cover->gameObject().AddComponent<Image>();
  // ...while a decoration that is no raycast target lets them through.
  RectTransform* deco = Element(canvas, "deco", 80, 140, 20, 20);
  deco->gameObject().AddComponent<Image>()->SetRaycastTarget(false);
  runner.Step();

  struct Case {
    Vec2 point;
    const char* expected; // empty: no click
  };
  const Case cases[] = {
      {{65, 100}, ""},          // the cover
      {{70, 100}, "under"},     // just past the cover's right edge
      {{80, 140}, "under"},     // through the decoration
      {{110, 60}, "over"},      // overlap: the later sibling
      {{150, 100}, "over"},     // the label, routed to its button
      {{260, 100}, ""},         // nothing
  };
  for (const Case& c : cases) {
    log.clear();
    Tap(*es, c.point);
    EXPECT_EQ(log, c.expected[0] ? Strings{c.expected} : Strings{}) << c.point.x << "," << c.point.y;
  }
  std::vector<Graphic*> hits;
  es->RaycastAll({110, 60}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(&hits[0]->gameObject(), &over->gameObject());
  EXPECT_EQ(&hits[1]->gameObject(), &under->gameObject());

  // Canvases stack by sorting order, whatever their place in the hierarchy.
  RectTransform* popup = MakeCanvas(-1);
  MakeButton(popup, "popup", 80, 100, 20, 20, log);
  log.clear();
  Tap(*es, {80, 100});
  EXPECT_EQ(log, (Strings{"under"}));
  popup->gameObject().GetComponent<Canvas>()->SetSortingOrder(5);
  log.clear();
  Tap(*es, {80, 100});
  EXPECT_EQ(log, (Strings{"popup"}));
  popup->gameObject().SetActive(false);
  log.clear();
  Tap(*es, {80, 100});
  EXPECT_EQ(log, (Strings{"under"}));
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameButtonWhileTheSystemIsOn) {
  Strings log;
  RectTransform* canvas = MakeCanvas();
  auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  Button* a = MakeButton(canvas, "a", 100, 100, 50, 50, log);
  MakeButton(canvas, "b", 300, 100, 50, 50, log);
  runner.Step();
  EXPECT_EQ(EventSystem::current(), es);

  es->ProcessPointer(0, {100, 100}, true, false);
  EXPECT_EQ(es->PressedButton(0), a);
  es->ProcessPointer(0, {110, 90}, false, false); // held, moved within the button
  es->ProcessPointer(0, {110, 90}, false, true);
  EXPECT_EQ(log, (Strings{"a"}));

  log.clear();
  es->ProcessPointer(0, {100, 100}, true, false);
  es->ProcessPointer(0, {300, 100}, false, true); // released over another button
  EXPECT_TRUE(log.empty());

  // Two fingers at once, each on its own button.
  es->ProcessPointer(0, {100, 100}, true, false);
  es->ProcessPointer(1, {300, 100}, true, false);
  es->ProcessPointer(1, {300, 100}, false, true);
  es->ProcessPointer(0, {100, 100}, false, true);
  EXPECT_EQ(log, (Strings{"b", "a"}));

  // The switch: off, nothing is clicked; on again, clicks come back.
  log.clear();
  es->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  Tap(*es, {100, 100});
  EXPECT_TRUE(log.empty());
  es->SetEnabled(true);
  Tap(*es, {100, 100});
  EXPECT_EQ(log, (Strings{"a"}));

  // Switching off in the middle of a press drops it.
  log.clear();
  es->ProcessPointer(0, {100, 100}, true, false);
  es->SetEnabled(false);
  es->SetEnabled(true);
  es->ProcessPointer(0, {100, 100}, false, true);
  EXPECT_TRUE(log.empty());

  // Not interactable, or hidden: no click.
  a->SetInteractable(false);
  Tap(*es, {100, 100});
  a->SetInteractable(true);
  a->gameObject().SetActive(false);
  Tap(*es, {100, 100});
  EXPECT_TRUE(log.empty());
}

TEST_F(UiTest, ScriptedPressClicksTheButtonThereLikeAFinger) {
  Strings log;
  RectTransform* canvas = MakeCanvas();
  auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  MakeButton(canvas, "drop", 270, 100, 200, 80, log);
  MakeButton(canvas, "next", 270, 400, 200, 80, log);

  for (auto pointer : {ScriptedInputSource::Pointer::Touch, ScriptedInputSource::Pointer::Mouse}) {
    log.clear();
    auto script = std::make_shared<ScriptedInputSource>(pointer);
    script->Hold(1).Press({270, 100}).Hold(3).MoveTo({300, 110}).Release(); // a tap with a little slide
    script->Hold(1).Press({270, 100}).MoveTo({270, 400}).Release();         // slid onto another button
    script->Hold(1).Press({270, 400}).Release();
    Input::SetSource(script);
    runner.StepFrames(20);
    EXPECT_EQ(log, (Strings{"drop", "next"})) << (pointer == ScriptedInputSource::Pointer::Touch ? "touch" : "mouse");
  }

  // With a second event system only the current one reads the input: one click.
  auto* second = GameObject::Create("EventSystem2")->AddComponent<EventSystem>();
  log.clear();
  auto tap = std::make_shared<ScriptedInputSource>(ScriptedInputSource::Pointer::Touch);
  tap->Press({270, 100}).Release();
  Input::SetSource(tap);
  runner.StepFrames(5);
  EXPECT_EQ(log, (Strings{"drop"}));

  // Both switched off: nothing.
  log.clear();
  es->SetEnabled(false);
  second->SetEnabled(false);
  auto script = std::make_shared<ScriptedInputSource>(ScriptedInputSource::Pointer::Touch);
  script->Press({270, 100}).Release();
  Input::SetSource(script);
  runner.StepFrames(5);
  EXPECT_TRUE(log.empty());
  Input::Reset();
}
