// Immediate-mode GUI headless: controls used by injected pointer and keys at
// their screen positions, scroll views, windows, styles, misuse, allocations.
// vexa-test: alloc-counter
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Gui/Gui.h"
#include "Engine/Gui/GuiSystem.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScriptedInputSource.h"
#include "Engine/Platform/Screen.h"
#include "support/AllocCounter.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>

using namespace Engine;

namespace {

struct GuiProbe : ComponentOf<GuiProbe> {
  // The tests store lambdas that capture their locals by reference, so no frame may draw with one
  // after those locals are gone.
  std::function<void()> draw;
  void OnGUI() override {
    // The probe exists before a test sets its drawing, and calling an empty std::function would
    // throw.
    if (draw) draw();
  }
};

// Screen point (pointer coordinates, from the bottom-left) at the centre of a
// GUI rectangle (from the top-left).
Vec2 Centre(const Rect& r) {
  // The two systems count y in opposite directions, so the centre is subtracted from the screen
  // height: a rectangle at y 200 with height 60 gives height - 230.
  return {r.x + r.width * 0.5f, static_cast<float>(Screen::height()) - (r.y + r.height * 0.5f)};
}

class GuiTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Centre depends on the screen height, so every test starts from the reset screen.
    Screen::Reset();
    probe = GameObject::Create("gui")->AddComponent<GuiProbe>();
  }
  // Plays the script from the next frame and steps until it is done.
  void Play(std::shared_ptr<ScriptedInputSource> script, int extraFrames = 1) {
    // The source must be in place before the first step, or the loop would wait for a script that
    // nobody plays.
    Input::SetSource(script);
    while (!script->Finished()) runner.Step();
    runner.StepFrames(extraFrames);
  }
  // Built together with the fixture, hence before SetUp creates the probe's object, and new for
  // each test.
  Runner runner;
  GuiProbe* probe = nullptr;
};

} // namespace

TEST_F(GuiTest, ButtonClicksOnlyWhenPressAndReleaseLandOnIt) {
  const Rect button{100, 200, 160, 60};
  // The button spans x from 100 to 260, so x 400 misses it whatever the height.
  const Vec2 on = Centre(button), off{400, 100};
  struct Case {
    const char* name;
    ScriptedInputSource::Pointer pointer;
    Vec2 press, release;
    int clicks;
  };
  const Case cases[] = {
      {"mouse on it", ScriptedInputSource::Pointer::Mouse, on, on, 1},
      {"touch on it", ScriptedInputSource::Pointer::Touch, on, on, 1},
      {"slides off before release", ScriptedInputSource::Pointer::Mouse, on, off, 0},
      {"pressed elsewhere, released on it", ScriptedInputSource::Pointer::Touch, off, on, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int clicks = 0;
    // Immediate mode: the click is the return value of the call in one particular pass, so it is
    // added up over all passes. Each case replaces the lambda, as it refers to that case's own
    // counter.
    probe->draw = [&] { clicks += Gui::Button(button, "Drop") ? 1 : 0; };
    auto script = std::make_shared<ScriptedInputSource>(c.pointer);
    script->Press(c.press).Hold(1).MoveTo(c.release).Release();
    Play(script, 2);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(GuiTest, TextFieldTakesTypedTextAndKeysOnceFocused) {
  const Rect field{50, 50, 300, 40};
  std::string text = "abc";
  // The control returns the edited text, and handing it back on the next pass is what keeps the
  // edit.
  probe->draw = [&] { text = Gui::TextField(field, text); };

  // The "x" must not be held back until the field gets focus; the later comparison with "abcdé"
  // would show it.
  runner.gui().AddInputText("x"); // not focused yet: goes nowhere
  runner.Step();
  auto script = std::make_shared<ScriptedInputSource>();
  script->Press(Centre(field)).Release();
  Play(script);
  runner.gui().AddInputText("dé");
  runner.Step();
  EXPECT_EQ(text, "abcdé");

  // No press this time: the focus from the first script has to last. Backspace removes the whole
  // "é", though it takes two bytes in UTF-8.
  auto keys = std::make_shared<ScriptedInputSource>();
  keys->KeyDown(KeyCode::Backspace).KeyUp(KeyCode::Backspace);
  Play(keys);
  EXPECT_EQ(text, "abcd");
}

TEST_F(GuiTest, ScrollViewPlacesContentByViewRectAndOffset) {
  const Rect view{20, 50, 300, 400};
  const Rect content{0, 100, 300, 1000};
  const Rect row{0, 600, 200, 40}; // content coordinates
  // The offset asked for is kept apart from the returned one, so that the view's own correction
  // shows and is not fed back.
  Vec2 asked{0, 300}, returned;
  int clicks = 0;
  probe->draw = [&] {
    returned = Gui::BeginScrollView(view, asked, content);
    clicks += Gui::Button(row, "row") ? 1 : 0;
    Gui::EndScrollView();
  };
  runner.StepFrames(2);
  EXPECT_EQ(returned, asked);

  // On screen: view.y + (row.y - content.y) - scroll = 250.
  auto script = std::make_shared<ScriptedInputSource>();
  // The 250 comes from 50 + (600 - 100) - 300.
  script->Press(Centre({20, 250, 200, 40})).Release();
  Play(script);
  EXPECT_EQ(clicks, 1);

  asked = {0, 5000}; // beyond the content: kept within it
  runner.StepFrames(2);
  // The content is 1000 high and the view 400, so the offset stops at 600.
  EXPECT_FLOAT_EQ(returned.y, content.height - view.height);
}

TEST_F(GuiTest, VerticalScrollbarWidthDecidesWhereTheBarTakesDrags) {
  const Rect view{20, 50, 300, 400};
  const Rect content{0, 0, 300, 2000};
  // The drag starts 30 px in from the right edge: inside a bar 40 wide, outside one 15 wide.
  for (float width : {40.0f, 15.0f}) {
    SCOPED_TRACE(width);
    Gui::skin().verticalScrollbar.fixedWidth = width;
    Vec2 scroll{};
    probe->draw = [&] {
      scroll = Gui::BeginScrollView(view, scroll, content);
      Gui::EndScrollView();
    };
    runner.Step(); // a new scroll view takes input from its second pass on
    // Drag 30 px in from the view's right edge, 100 px down.
    const Vec2 grab{view.x + view.width - 30.0f, static_cast<float>(Screen::height()) - (view.y + 20.0f)};
    auto script = std::make_shared<ScriptedInputSource>();
    // Screen y grows upward, so taking 100 from it moves the pointer down.
    script->Press(grab).Hold(1).MoveTo({grab.x, grab.y - 100.0f}).Hold(1).Release();
    Play(script);
    // The track stands for 2000 px of content in a 400 px view, so dragging the bar moves the
    // content by more than the pointer's 100 px. Beside the bar the same drag must do nothing.
    if (width > 30.0f) EXPECT_GT(scroll.y, 100.0f);
    else EXPECT_EQ(scroll.y, 0.0f);
  }
}

TEST_F(GuiTest, WindowDrawsOverTheScreenAndTakesTheClick) {
  const Rect window{100, 100, 200, 200};
  int below = 0, inside = 0;
  probe->draw = [&] {
    // Inside the window (10, 10) is (110, 110) on screen, so both buttons cover the same spot.
    // This one is called first and still must not get the click.
    below += Gui::Button({110, 110, 100, 40}, "below") ? 1 : 0;
    Gui::Window(7, window, [&](int id) {
      EXPECT_EQ(id, 7);
      inside += Gui::Button({10, 10, 100, 40}, "inside") ? 1 : 0; // window coordinates
    }, "");
  };
  runner.Step(); // a new window takes input from its second pass on
  auto script = std::make_shared<ScriptedInputSource>();
  script->Press(Centre({110, 110, 100, 40})).Release();
  Play(script);
  EXPECT_EQ(inside, 1);
  EXPECT_EQ(below, 0);
}

TEST_F(GuiTest, StylesMeasureTextAndBackgroundsTakeTheTint) {
  GuiStyle empty;
  EXPECT_FALSE(empty.normal.background);
  empty.fontSize = 14;
  GuiStyle big = empty;
  big.fontSize = 28;
  const Vec2 small = empty.CalcSize("Time Scale"), large = big.CalcSize("Time Scale");
  EXPECT_GT(small.x, 30.0f);
  // Twice the font size gives about twice the width; the tolerance leaves room for a ratio that is
  // not exact.
  EXPECT_NEAR(large.x / small.x, 2.0f, 0.15f);
  EXPECT_FLOAT_EQ(small.y, 14.0f);
  // The first two values are the horizontal ones: 5 + 7 adds 12 to the width.
  big.padding = {5, 7, 0, 0};
  EXPECT_FLOAT_EQ(big.CalcSize("Time Scale").x, large.x + 12.0f);
  EXPECT_FLOAT_EQ(empty.CalcSize("").x, 0.0f);

  GuiStyle tinted;
  tinted.normal.background = Texture::WhiteTexture();
  probe->draw = [&] {
    // The tint stays set for later calls, so the drawing puts the old one back.
    const Color saved = Gui::backgroundColor();
    Gui::SetBackgroundColor({1, 0, 0, 0.5f});
    Gui::Box({0, 0, 540, 960}, "", tinted);
    Gui::SetBackgroundColor(saved);
  };
  runner.Step();
  const ImDrawData* data = runner.gui().DrawData();
  ASSERT_NE(data, nullptr);
  // White times the tint is the tint itself, and alpha 0.5 becomes 128 of 255, so one vertex of
  // exactly that colour proves that the tint reached the draw data.
  bool found = false;
  for (int l = 0; l < data->CmdListsCount; ++l)
    for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) found |= v.col == IM_COL32(255, 0, 0, 128);
  EXPECT_TRUE(found);
}

TEST_F(GuiTest, CallsOutsideAPassOrLeftOpenAreReportedAndRepaired) {
  ScopedLogCapture cap;
  EXPECT_FALSE(Gui::Button({0, 0, 10, 10}, "x"));
  Gui::Label({0, 0, 10, 10}, "y");
  // Two calls outside a pass, one error: the Label does not add a second report.
  EXPECT_EQ(cap->Texts(LogType::Error).size(), 1u);
  EXPECT_TRUE(cap->Contains("GUI: Button called outside a GUI pass"));

  int clicks = 0;
  bool leaveOpen = true;
  probe->draw = [&] {
    // Begun without its end in the first frame only. The click further down shows that the open
    // view does not disturb later passes.
    if (leaveOpen) Gui::BeginScrollView({0, 0, 100, 100}, {}, {0, 0, 100, 500});
    clicks += Gui::Button({200, 200, 100, 40}, "after") ? 1 : 0;
  };
  runner.Step();
  EXPECT_TRUE(cap->ContainsSubstring("left open at the end of the GUI pass"));
  leaveOpen = false;
  auto script = std::make_shared<ScriptedInputSource>();
  script->Press(Centre({200, 200, 100, 40})).Release();
  Play(script);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GuiTest, NoFrameRunsWithoutAComponentDrawing) {
  probe->gameObject().SetActive(false);
  runner.Step();
  // With nothing drawing there is no draw data at all, not that of an earlier frame.
  EXPECT_EQ(runner.gui().DrawData(), nullptr);
  probe->gameObject().SetActive(true);
  runner.Step();
  EXPECT_NE(runner.gui().DrawData(), nullptr);
}

TEST_F(GuiTest, SteadyFramesAllocateNothing) {
  Vec2 scroll{0, 40};
  probe->draw = [&] {
    Gui::Box({0, 0, 540, 100}, "box");
    Gui::Label({10, 10, 200, 30}, "label");
    scroll = Gui::BeginScrollView({0, 100, 540, 400}, scroll, {0, 0, 540, 900});
    for (int i = 0; i < 10; ++i) Gui::Button({0, 60.0f * static_cast<float>(i), 300, 50}, "row");
    Gui::EndScrollView();
    Gui::Window(3, {100, 600, 200, 100}, [](int) { Gui::Button({10, 10, 100, 30}, "ok"); }, "");
  };
  auto script = std::make_shared<ScriptedInputSource>();
  // The script outlasts the 80 frames stepped here, and its move and release fall within the 60
  // that are counted, so input handling is measured too.
  script->Press({150, 300}).Hold(30).MoveTo({200, 200}).Hold(30).Release().Hold(100);
  Input::SetSource(script);
  // Frames to warm up, so that storage which grows on first use is in place before the count
  // begins.
  runner.StepFrames(20);
  VexaTest::AllocationScope scope;
  runner.StepFrames(60);
  EXPECT_EQ(scope.Count(), 0u);
}
