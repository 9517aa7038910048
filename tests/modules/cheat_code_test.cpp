// The cheat panel headless, through the GUI's injected pointer and typed
// text: registration by label, record fields as entries, the corner gesture,
// the access-code prompt, the list with its search and rows, dropdowns, the
// built-in entries, the sizes and the frame-rate text.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Text/Concat.h"
#include "Engine/Ui/EventSystem.h"
#include "Framework/Game.h"
#include "Modules/ModuleController.h"
#include "Modules/ShowFPS.h"
#include "support/CheatPanelFixture.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <limits>

using namespace _VexaModules;
using Engine::Vec2;
using VexaTest::CheatPanelTest;

namespace {

// Labels come back in list order, so comparing two results checks positions as well as presence.
// The strings are copies, so a result taken earlier keeps the old text when an entry is
// relabelled.
std::vector<std::string> Labels(const CheatCode& panel) {
  std::vector<std::string> labels;
  for (const auto& e : panel.Entries()) labels.push_back(e->buttonText);
  return labels;
}

// What a panel holds before a test adds anything, in list order. Tests append to a copy of it to
// build the full list they expect.
const std::vector<std::string> kBuiltIns = {"Show Reporter", "Show FPS", "Toggle Debug Log", "Time Scale"};

TEST_F(CheatPanelTest, RegistrationReplacesALabelAtTheEndAndFindsByExactLabel) {
  EXPECT_EQ(Labels(*panel), kBuiltIns);
  int first = 0, second = 0;
  panel->AddCheatCodeButton("A", [&](CheatCodeParam&) { ++first; });
  panel->AddCheatCodeButton("B", nullptr);
  // Adding a label that exists drops the old entry and appends the new one: A, B becomes B, A
  // after the built-ins.
  panel->AddCheatCodeButton("A", [&](CheatCodeParam&) { ++second; });
  auto expected = kBuiltIns;
  expected.insert(expected.end(), {"B", "A"});
  EXPECT_EQ(Labels(*panel), expected);
  // The lookup is case-sensitive and gives null when nothing matches, unlike the search field,
  // which ignores case.
  EXPECT_EQ(panel->GetCheatCodeParam("a"), nullptr);
  ASSERT_NE(panel->GetCheatCodeParam("A"), nullptr);
  panel->GetCheatCodeParam("A")->action(*panel->GetCheatCodeParam("A"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  panel->RemoveCheatCodeButtonByName("A");
  EXPECT_EQ(panel->GetCheatCodeParam("A"), nullptr);

  auto dropdown = panel->AddCheatCodeButtonWithDropdown("D", nullptr, {"x", "y"}, 1);
  EXPECT_EQ(dropdown->dropdownParam->selected(), "y");
  // With two options the valid indices are 0 and 1, so these are the nearest values beyond each
  // end. Both must read as an empty selection.
  for (int outside : {2, -1}) {
    dropdown->dropdownParam->value = outside;
    EXPECT_EQ(dropdown->dropdownParam->selected(), "");
  }
}

TEST_F(CheatPanelTest, RecordFieldsBecomeEntriesThatToggleBackToTheEnd) {
  Vexa::Game game;
  // Set before registration, because the entry's input text is filled from the field's current
  // value, "3" here.
  game.pillarMat = 3;
  panel->AddCheatCodeFromObject("Game", game);
  panel->AddCheatCodeButton("Later", nullptr);
  auto labels = Labels(*panel);
  // The bool field carries its value in its label and so has no fixed name. A lookup must use the
  // text as it stands at that moment.
  const std::vector<std::string> fields = {"Game/isDebugReset: False", "Game/emptyData", "Game/timeDelayFullAds",
                                           "Game/pillarMat", "Game/ropeMat"};
  auto expected = kBuiltIns;
  expected.push_back("Toggle Game Params");
  expected.insert(expected.end(), fields.begin(), fields.end());
  expected.push_back("Later");
  EXPECT_EQ(labels, expected);
  EXPECT_EQ(panel->GetCheatCodeParam("Game/pillarMat")->inputParams[0]->Text(), "3");

  // The entry is held rather than looked up again, because each run of its action changes its
  // label.
  auto toggle = panel->GetCheatCodeParam("Toggle Game Params");
  toggle->action(*toggle);
  EXPECT_EQ(toggle->buttonText, "Toggle Game Params: False");
  EXPECT_EQ(panel->GetCheatCodeParam("Game/pillarMat"), nullptr);
  toggle->action(*toggle);
  EXPECT_EQ(toggle->buttonText, "Toggle Game Params: True");
  labels = Labels(*panel);
  ASSERT_EQ(labels.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(labels.end() - 5, labels.end()), fields); // back at the end
  // Removing and re-adding keeps the count the same but moves the five fields behind "Later",
  // which now stands sixth from the end.
  EXPECT_EQ(labels[labels.size() - 6], "Later");

  auto flag = panel->GetCheatCodeParam("Game/isDebugReset: False");
  flag->action(*flag);
  EXPECT_TRUE(game.isDebugReset);
  EXPECT_EQ(flag->buttonText, "Game/isDebugReset: True");
  auto number = panel->GetCheatCodeParam("Game/timeDelayFullAds");
  // A comma is read as the decimal separator, so "2,5" gives 2.5.
  number->inputParams[0]->value = std::string("2,5");
  number->action(*number);
  EXPECT_FLOAT_EQ(game.timeDelayFullAds, 2.5f);
  // Capturing starts after the valid edit, so the single error counted below comes from "soon",
  // which must also leave the field at 2.5.
  Engine::ScopedLogCapture capture;
  number->inputParams[0]->value = std::string("soon");
  number->action(*number);
  EXPECT_FLOAT_EQ(game.timeDelayFullAds, 2.5f);
  EXPECT_EQ(capture->Texts(Engine::LogType::Error).size(), 1u);
}

TEST_F(CheatPanelTest, EightCountingReleasesOpenThePromptAndResetTheCount) {
  CornerTaps(7);
  EXPECT_EQ(panel->showCheatCodeState(), State::Hide);
  CornerTaps(1);
  EXPECT_EQ(panel->showCheatCodeState(), State::ShowPasswordInput);
  // The count started again: three more are not enough to reopen once closed.
  panel->SetCheatCodeState(State::Hide);
  // The prompt was shown but no code was entered, so reopening takes the full eight releases again
  // and seven fall one short.
  CornerTaps(7);
  EXPECT_EQ(panel->showCheatCodeState(), State::Hide);
}

// Headless, the hidden panel asks for no GUI frame (no font atlas, no pass);
// the gesture still counts and the open panel gets its frames.
TEST_F(CheatPanelTest, OnlyTheShownPanelRunsGuiFrames) {
  CornerTaps(7);
  EXPECT_EQ(runner->gui().DrawData(), nullptr);
  CornerTaps(1);
  ASSERT_EQ(panel->showCheatCodeState(), State::ShowPasswordInput);
  EXPECT_NE(runner->gui().DrawData(), nullptr);
  panel->SetCheatCodeState(State::Hide);
  // A frame has to run after the panel is hidden before the draw data is checked.
  runner->Step();
  EXPECT_EQ(runner->gui().DrawData(), nullptr);
}

TEST_F(CheatPanelTest, AReleaseOutsideTheCountingCornersResetsTheCount) {
  // These points are in screen coordinates with y counted up from the bottom, so y = 10 is the
  // lower edge. TapGui counts y down from the top instead.
  const struct {
    const char* name;
    Vec2 point;
  } cases[] = {{"bottom-right", {W() - 10, 10}}, {"middle", {W() / 2, H() / 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CornerTaps(7);
    Tap(c.point);
    // Had the stray release been ignored, this would be the eighth and open the prompt. After the
    // reset it is only the first.
    CornerTaps(1);
    EXPECT_EQ(panel->showCheatCodeState(), State::Hide);
    CornerTaps(7); // 8 since the reset
    EXPECT_EQ(panel->showCheatCodeState(), State::ShowPasswordInput);
    panel->SetCheatCodeState(State::Hide);
  }
}

TEST_F(CheatPanelTest, TouchReleasesCountAsMouseReleasesDo) {
  // The fixture's own input is replaced together with the engine's source, so that the taps are
  // scripted on the same object the engine reads.
  input = std::make_shared<Engine::ScriptedInputSource>(Engine::ScriptedInputSource::Pointer::Touch);
  Engine::Input::SetSource(input);
  CornerTaps(8);
  EXPECT_EQ(panel->showCheatCodeState(), State::ShowPasswordInput);
}

TEST_F(CheatPanelTest, TheCodeIsTakenInAnyCaseWithOuterSpaceButNotInnerSpace) {
  const struct {
    const char* typed;
    bool opens;
  } cases[] = {{"WOK581730", true}, {"  Wok581730 \t", true}, {"wok 581730", false}, {"wok58173", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case needs a fresh panel: an accepted code leaves the list open and lowers the later
    // gesture to three releases, which would carry over into the next case.
    SetUp();
    TypeCode(c.typed);
    EXPECT_EQ(panel->showCheatCodeState(), c.opens ? State::ShowCheatCode : State::ShowPasswordInput);
  }
}

TEST_F(CheatPanelTest, AfterTheCodeThreeReleasesOpenTheList) {
  OpenList();
  ClickRow("Show FPS"); // any click: the panel stays open
  TapGui(30, 40);       // "Close"
  ASSERT_EQ(panel->showCheatCodeState(), State::Hide);
  // Closing the list does not forget the accepted code, so three releases are enough and no prompt
  // comes in between.
  CornerTaps(3);
  EXPECT_EQ(panel->showCheatCodeState(), State::ShowCheatCode);
}

TEST_F(CheatPanelTest, InTheEditorTheThirdReleaseOpensTheListWithoutTheCode) {
  Engine::Application::SetEditor(true);
  CornerTaps(3);
  // The editor flag is global, so it is put back for the tests that run later.
  Engine::Application::SetEditor(false);
  EXPECT_EQ(panel->showCheatCodeState(), State::ShowCheatCode);
}

TEST_F(CheatPanelTest, TheGestureIsOffWhenTheSettingsSaySo) {
  {
    // The variable must be set while the settings are loaded. The inner scope keeps it set during
    // the taps and removes it before the second load, which restores the normal settings for later
    // tests.
    VexaTest::ScopedEnv off("VEXA_CHEAT__ENABLED", "false");
    Engine::Settings::Install(Engine::Settings::Load(Engine::Settings::Locate(std::nullopt)));
    CornerTaps(8);
  }
  Engine::Settings::Install(Engine::Settings::Load(Engine::Settings::Locate(std::nullopt)));
  EXPECT_EQ(panel->showCheatCodeState(), State::Hide);
}

TEST_F(CheatPanelTest, SizesFollowTheScreenWidthAndTheCodeFieldNeverCloses) {
  EXPECT_EQ(CheatCode::FontSize, 20);
  EXPECT_EQ(CheatCode::ButtonSize, Vec2(200, 40));
  CornerTaps(8);
  // The code field is (135, 50, 270, 300): its lower part lies in the
  // invisible close area, and a tap there focuses the field.
  TapGui(140, 345);
  EXPECT_EQ(panel->showCheatCodeState(), State::ShowPasswordInput);
  Type("wok581730");
  EXPECT_EQ(panel->showCheatCodeState(), State::ShowCheatCode);

  // Starts over with a panel that has not accepted the code; the one above already shows the list.
  SetUp();
  CornerTaps(8);
  TapGui(130, 345); // just left of the field: the close area
  EXPECT_EQ(panel->showCheatCodeState(), State::Hide);
  CornerTaps(8);
  TapGui(W() / 2, 0.25f * H() + 400); // lower down
  EXPECT_EQ(panel->showCheatCodeState(), State::Hide);
}

TEST_F(CheatPanelTest, TheSearchShowsLabelsContainingTheTextInAnyCase) {
  OpenList();
  EXPECT_EQ(panel->VisibleEntries().size(), kBuiltIns.size());
  TapGui(W() - 170, 40); // the search field
  // The text matches both "Show FPS" and "Hide FPS", so the row stays in the filtered list when
  // the click changes its label.
  Type("fps");
  ASSERT_EQ(panel->VisibleEntries().size(), 1u);
  EXPECT_EQ(panel->VisibleEntries()[0]->buttonText, "Show FPS");
  ClickRow("Show FPS"); // the filtered list's first row
  EXPECT_EQ(panel->GetCheatCodeParam("Hide FPS") != nullptr, true);
  runner->Step();
  EXPECT_EQ(panel->VisibleEntries()[0]->buttonText, "Hide FPS"); // searched on the current label
}

TEST_F(CheatPanelTest, TheListScrollsUntilSevenEmptyRowsFollowTheLastEntry) {
  std::string clicked;
  for (int i = 0; i < 30; ++i)
    // Concat: GCC 12 -Wrestrict false positive with +
    panel->AddCheatCodeButton(Engine::Concat({"E", std::to_string(i)}),
                              [&](CheatCodeParam& p) { clicked = p.buttonText; });
  OpenList();
  input->MoveTo(At(W() / 2, H() / 2));
  Play();
  runner->gui().AddMouseWheel(-1000); // as far down as it goes
  runner->StepFrames(2);
  // Content 1.2 h (34 + 7) = 1968 px in a 864 px view: the last of the 34
  // entries ends 7.2 rows above the bottom, its row at 960 - 1.2 h 8 = 576.
  const float h = CheatCode::ButtonSize.y;
  // The result is 960 - 384 + 20 = 596, the middle of the 40 px button that starts at 576.
  TapGui(W() / 2, H() - 1.2f * h * 8 + h / 2);
  EXPECT_EQ(clicked, "E29");
}

TEST_F(CheatPanelTest, ChoosingTheSelectedOptionAgainClosesTheListAndRunsTheCallback) {
  std::vector<int> chosen;
  auto entry = panel->AddCheatCodeButtonWithDropdown(
      "Mat", [&](CheatCodeParam& p) { chosen.push_back(p.dropdownParam->value); }, {"0", "1", "2"}, 1);
  OpenList();
  const float h = CheatCode::ButtonSize.y, o = 0.9f * h;
  const float y = RowY(IndexOf("Mat"));
  TapGui(W() / 2 + 20, y); // opens the option list below the button
  ASSERT_TRUE(entry->dropdownParam->isShowOption);
  runner->Step();
  // RowY gives the middle of the row. With h = 40 and o = 36 the button ends at y + 20 and the
  // first option is centred at y + 38; option 2 lies 72 px lower, at y + 110.
  const float firstOption = y + h / 2 + o / 2;
  for (int option : {1, 1, 2}) {
    // Every choice closes the list, so it must be opened again before the next one. The first pass
    // finds it open already.
    if (!entry->dropdownParam->isShowOption) {
      TapGui(W() / 2 + 20, y);
      runner->Step();
    }
    TapGui(W() / 2 + 20, firstOption + o * static_cast<float>(option));
    EXPECT_FALSE(entry->dropdownParam->isShowOption);
  }
  EXPECT_EQ(chosen, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(entry->dropdownParam->selected(), "2");
}

TEST_F(CheatPanelTest, HandlersMayRemoveOrReplaceTheirOwnEntryDuringTheClick) {
  int calls = 0;
  panel->AddCheatCodeButton("Once", [&](CheatCodeParam& p) {
    const std::string label = p.buttonText; // read after the entry left the list
    panel->RemoveCheatCodeButtonByName(label);
    panel->AddCheatCodeButton(label + " again", nullptr);
    // The entry must outlive its removal until the handler returns. Adding 100 for a damaged label
    // makes a total of 1 prove both a single call and an intact label.
    calls += p.buttonText == label ? 1 : 100;
  });
  OpenList();
  ClickRow("Once");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(panel->GetCheatCodeParam("Once"), nullptr);
  EXPECT_NE(panel->GetCheatCodeParam("Once again"), nullptr);
}

TEST_F(CheatPanelTest, AnEntryWhoseOwnerIsGoneDoesNothing) {
  Engine::GameObject* owner = Engine::GameObject::Create("owner");
  int calls = 0;
  auto entry = panel->AddCheatCodeButton("Owned", [&](CheatCodeParam&) { ++calls; }, owner);
  Engine::World::Current().Destroy(owner);
  // A frame passes so that the owner is gone before the click. The entry itself stays in the list,
  // where ClickRow still finds its row.
  runner->Step();
  OpenList();
  ClickRow("Owned");
  EXPECT_EQ(calls, 0);
}

TEST_F(CheatPanelTest, TimeScaleTakesNumbersOfZeroOrMoreOnly) {
  auto entry = panel->GetCheatCodeParam("Time Scale");
  EXPECT_EQ(entry->inputParams[0]->Text(), "2");
  const struct {
    const char* text;
    float scale; // expected afterwards; the scale starts at 1
    bool error;
  } cases[] = {{"0,5", 0.5f, false}, {"0", 0.0f, false}, {"abc", 1.0f, true}, {"-1", 1.0f, true},
               {"NaN", 1.0f, true},  {"Infinity", 1.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Resetting for every case makes a refused text show up as 1. Otherwise "abc" would inherit
    // the 0 set by the case before it.
    Engine::Time::SetTimeScale(1.0f);
    Engine::ScopedLogCapture capture;
    entry->inputParams[0]->value = std::string(c.text);
    entry->action(*entry);
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), c.scale);
    EXPECT_EQ(capture->Texts(Engine::LogType::Error).size(), c.error ? 1u : 0u);
  }
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(CheatPanelTest, TheInputsRowKeepsTheEditedTextAsAString) {
  OpenList();
  const float y = RowY(IndexOf("Time Scale"));
  // The field is a quarter of the screen wide, so its centre lies half of that left of the middle.
  const float fieldX = W() / 2 - static_cast<float>(Engine::Screen::width() / 4) / 2; // the one field ends at W/2
  TapGui(fieldX, y);
  // One Backspace removes the initial "2", so that typing leaves "3" and not "23".
  input->KeyDown(Engine::KeyCode::Backspace).KeyUp(Engine::KeyCode::Backspace);
  Play();
  Type("3");
  const auto& value = panel->GetCheatCodeParam("Time Scale")->inputParams[0]->value;
  // The pointer form of any_cast gives null for another type instead of throwing, so a wrong type
  // stops the test here, before the value form below.
  ASSERT_NE(std::any_cast<std::string>(&value), nullptr);
  EXPECT_EQ(std::any_cast<std::string>(value), "3");
  TapGui(W() / 2 + 30, y); // the button right of the field
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 3.0f);
  Engine::Time::SetTimeScale(1.0f);
}

TEST_F(CheatPanelTest, TheLogSwitchFlipsTheFilterAndIsStored) {
  // Starting from the stricter filter makes the first run switch logging on and the second switch
  // it off.
  Engine::Log::SetFilter(Engine::LogFilter::WarningsAndAbove);
  auto entry = panel->GetCheatCodeParam("Toggle Debug Log");
  entry->action(*entry);
  EXPECT_EQ(Engine::Log::GetFilter(), Engine::LogFilter::Everything);
  EXPECT_EQ(entry->buttonText, "Debug Log: enabled");
  // The default of -1 tells a missing key apart from a stored 0 or 1.
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("unityLogger.logEnabled", -1), 1);
  entry->action(*entry);
  EXPECT_EQ(Engine::Log::GetFilter(), Engine::LogFilter::WarningsAndAbove);
  EXPECT_EQ(entry->buttonText, "Debug Log: disabled");
  EXPECT_EQ(Engine::PlayerPrefs::GetInt("unityLogger.logEnabled", -1), 0);
  Engine::Log::SetFilter(Engine::LogFilter::Everything);
}

TEST_F(CheatPanelTest, TheEventSystemComesBackOnWhenThePanelCloses) {
  auto* events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
  runner->Step();
  CornerTaps(8);
  EXPECT_FALSE(events->IsEnabled());
  // Another event system enabled meanwhile does not hide the one switched off.
  // It reads no input either while the panel shows.
  auto* other = Engine::GameObject::Create("Other")->AddComponent<Engine::EventSystem>();
  runner->Step();
  EXPECT_TRUE(Engine::EventSystem::InputHeld());
  panel->SetCheatCodeState(State::Hide);
  EXPECT_FALSE(Engine::EventSystem::InputHeld());
  EXPECT_TRUE(events->IsEnabled());
  EXPECT_TRUE(other->IsEnabled());
}

TEST(ShowFPS, TextRoundsHalfAwayFromZeroAndShowsNoRateWithoutATime) {
  // At 2 s the rate is exactly 0.5 and rounds up to 1. 0.4f is slightly more than 0.4, so its rate
  // is just under 2.5 and gives 2. Times of zero or less show zeros instead of a division result.
  const struct {
    float deltaTime;
    const char* text;
  } cases[] = {{1.0f / 60, "16.7 ms (60 fps)"},  {0.05f, "50.0 ms (20 fps)"},     {0.00025f, "0.3 ms (4000 fps)"},
               {0.4f, "400.0 ms (2 fps)"}, {2.0f, "2000.0 ms (1 fps)"},      {0.0f, "0.0 ms (0 fps)"},        {-0.1f, "0.0 ms (0 fps)"},
               {1.5f, "1500.0 ms (1 fps)"},     {0.0999996f, "100.0 ms (10 fps)"}};
  for (const auto& c : cases) {
    char buffer[64];
    EXPECT_EQ(ShowFPS::FormatText(c.deltaTime, buffer, sizeof buffer), c.text) << c.deltaTime;
  }
}

} // namespace
