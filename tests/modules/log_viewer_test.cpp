// The in-game log viewer over the run's log history and the event trace:
// kinds and text filtered, repeated lines collapsed with a count, the
// selected line copied to the clipboard through the Copy button, the events
// tab with unheard events marked, each tab's own selection, the kind counts
// after the filter, and "Show Reporter" opening it.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Clipboard.h"
#include "Engine/Ui/EventSystem.h"
#include "Framework/EventController.h"
#include "Framework/EventTrace.h"
#include "Modules/LogViewer.h"
#include "support/CheatPanelFixture.h"

#include <gtest/gtest.h>

using _VexaModules::LogViewer;
using VexaTest::CheatPanelTest;
using Strings = std::vector<std::string>;

namespace {

class LogViewerTest : public CheatPanelTest {
protected:
  void SetUp() override {
    CheatPanelTest::SetUp();
    viewer = Engine::World::Current().FindObjectOfType<LogViewer>(true);
    ASSERT_NE(viewer, nullptr);
    viewer->RowTexts(); // its first look-ups may log (this scene has no hub) before the test's own lines
    Engine::Log::History(); // installed by the start-up in the game; here by hand
    Engine::Log::SetFilter(Engine::LogFilter::Everything); // the modules root set the device filter
    // The history lives as long as the process: each test writes its own lines.
    static int run = 0;
    tag = " #" + std::to_string(++run);
    Engine::Log::Info("loading level 3" + tag);
    Engine::Log::Warning("slow frame" + tag);
    for (int i = 0; i < 3; ++i) Engine::Log::Error("rope snapped" + tag);
    Engine::Log::Info("Level 3 won" + tag);
  }
  // The rows of the last lines written in this test.
  Strings Last(std::size_t n) {
    Strings rows = viewer->RowTexts();
    return rows.size() < n ? rows : Strings(rows.end() - static_cast<std::ptrdiff_t>(n), rows.end());
  }
  Engine::ScopedLogCapture quiet; // keeps stderr quiet; the history still gets every line
  std::string tag;
  LogViewer* viewer = nullptr;
};

TEST_F(LogViewerTest, ShowsTheHistoryNewestLastFilteredByKindAndText) {
  const std::string t = tag;
  EXPECT_EQ(Last(6), (Strings{"[Log] loading level 3" + t, "[Warning] slow frame" + t, "[Error] rope snapped" + t,
                              "[Error] rope snapped" + t, "[Error] rope snapped" + t, "[Log] Level 3 won" + t}));
  viewer->showKind[0] = false;
  viewer->showKind[2] = false;
  EXPECT_EQ(Last(1), (Strings{"[Warning] slow frame" + t}));
  viewer->showKind[0] = viewer->showKind[2] = true;
  viewer->filter = "LEVEL 3";
  EXPECT_EQ(Last(2), (Strings{"[Log] loading level 3" + t, "[Log] Level 3 won" + t}));
  viewer->filter.clear();
  viewer->collapse = true;
  EXPECT_EQ(Last(4), (Strings{"[Log] loading level 3" + t, "[Warning] slow frame" + t,
                              "[Error] rope snapped" + t + "  x3", "[Log] Level 3 won" + t}));
}

TEST_F(LogViewerTest, TheSelectedLineIsShownAndCopiedWithTheCopyButton) {
  viewer->filter = "snapped" + tag;
  viewer->Show();
  runner->StepFrames(2);
  // The list starts below the three tool rows; its first row is the first line.
  const float font = static_cast<float>(std::max(12, _VexaModules::CheatCode::FontSize * 4 / 5));
  const float row = std::round(font * 2), line = std::round(row * 0.75f);
  TapGui(W() / 2, LogViewer::Top() + 3 * (row + 8) + line / 2);
  EXPECT_EQ(viewer->SelectedText(), "[Error] rope snapped" + tag);
  const float detailTop = H() - 4 * row - 5;
  TapGui(W() - 40, detailTop + 4 * row - row / 2 - 6); // "Copy", bottom right of the detail box
  EXPECT_EQ(Engine::Clipboard::GetText(), "[Error] rope snapped" + tag);
  TapGui(W() - 30, LogViewer::Top() + row / 2); // "Close"
  EXPECT_FALSE(viewer->IsShowing());
}

TEST_F(LogViewerTest, TheEventsTabMarksEventsNoOneHeard) {
  Vexa::EventTrace::Instance().Clear();
  Vexa::EventController::RaiseEvent("GamePlay.RESTART"); // no event controller here
  viewer->tab = LogViewer::Tab::Events;
  const Strings rows = viewer->RowTexts();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].ends_with(" s  GamePlay.RESTART  no listener")) << rows[0];
}

TEST_F(LogViewerTest, EachTabKeepsItsOwnSelectionAndTheKindCountsFollowTheFilter) {
  viewer->Select(viewer->RowTexts().size() - 1);
  const std::string line = viewer->SelectedText();
  EXPECT_EQ(line, "[Log] Level 3 won" + tag);
  viewer->tab = LogViewer::Tab::Events;
  EXPECT_EQ(viewer->SelectedText(), ""); // the log tab's selection stays there
  Vexa::EventController::RaiseEvent("Viewer.SELECTED" + tag);
  viewer->Select(viewer->RowTexts().size() - 1);
  const std::string event = viewer->SelectedText();
  EXPECT_TRUE(event.find("Viewer.SELECTED" + tag) != std::string::npos) << event;
  viewer->tab = LogViewer::Tab::Log;
  EXPECT_EQ(viewer->SelectedText(), line);
  viewer->tab = LogViewer::Tab::Events;
  EXPECT_EQ(viewer->SelectedText(), event);

  viewer->tab = LogViewer::Tab::Log;
  viewer->filter = "rope snapped" + tag;
  viewer->showKind[2] = false; // a kind switched off still counts what the filter lets through
  EXPECT_EQ(viewer->KindCount(LogViewer::Kind::Error), 3);
  EXPECT_EQ(viewer->KindCount(LogViewer::Kind::Log), 0);
  EXPECT_EQ(viewer->KindCount(LogViewer::Kind::Warning), 0);
  EXPECT_TRUE(viewer->RowTexts().empty());
}

TEST_F(LogViewerTest, ShowReporterHidesThePanelAndOpensTheViewerOverAnIdleUi) {
  auto* events = Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
  runner->Step();
  OpenList();
  ClickRow("Show Reporter");
  EXPECT_EQ(panel->showCheatCodeState(), State::Hide);
  EXPECT_TRUE(viewer->IsShowing());
  EXPECT_TRUE(panel->CoversGame());
  EXPECT_FALSE(events->IsEnabled());
  viewer->Hide();
  EXPECT_TRUE(events->IsEnabled());
  EXPECT_FALSE(panel->CoversGame());

  // Opening the panel over the viewer closes the viewer; closing the panel
  // then gives the UI back.
  viewer->Show();
  CornerTaps(3);
  EXPECT_FALSE(viewer->IsShowing());
  panel->SetCheatCodeState(State::Hide);
  EXPECT_TRUE(events->IsEnabled());
}

} // namespace
