// The hub's analytics fan-out: per-event counts on the plain store, the
// retention parameters, the caller's map written into, custom parameters per
// event name, typed events, user properties, and which sinks each mode builds.
#include "Services/Analytics/AnalyticEventMock.h"
#include "Services/Analytics/FBAnalyticEvent.h"
#include "Services/Analytics/KochavaAnalyticModule.h"
#include "Services/ServicesController.h"
#include "support/HubFixture.h"

#include <gtest/gtest.h>

using namespace Vexa;

namespace {

class AnalyticsHub : public VexaTest::HubFixture {
protected:
  // With the flag set outside the editor the mock is the sole sink, so a push can be checked by
  // the line it logs.
  void RunWithMockSink() {
    Run(false, [](ServicesConfig& c) { c.IsTestNoAnalytic = true; });
  }
};

// A typed event brings its own name and parameters. Its value of 3 does not show in the logged
// JSON, which holds parameters alone.
class LevelEvent final : public AnalyticEvent {
public:
  std::string Name() const override { return "level_won"; }
  float GetValue() const override { return 3; }
  AnalyticParams GetParams() const override { return {{"level", 7}}; }
};

TEST_F(AnalyticsHub, EveryPushIsCountedAndCarriesCountDxDy) {
  RunWithMockSink();
  for (int i = 0; i < 10; ++i)
    hub().PushEvent("show_full_ad", 1);
  // The counter goes up before the event is sent: the first push carries 1 and the tenth carries
  // 10.
  EXPECT_TRUE(cap->Contains(R"(AnalyticMockEvent show_full_ad: {"count":1,"Dx":1,"Dy":1})"));
  EXPECT_TRUE(cap->Contains(R"(AnalyticMockEvent show_full_ad: {"count":10,"Dx":1,"Dy":1})"));
  // The count is kept in the plain store under "EventCount." followed by the event name.
  EXPECT_EQ(hub().DataNormal()->GetInt("EventCount.show_full_ad", 0), 10);

  // The hub writes its parameters into the map behind the pointer. The second push therefore finds
  // count already there and replaces 1 with 2, while the caller's own "where" stays.
  AnalyticParams mine{{"where", std::string("menu")}};
  hub().PushEvent("tap", 1, &mine);
  hub().PushEvent("tap", 1, &mine);
  EXPECT_EQ(mine, (AnalyticParams{{"where", std::string("menu")}, {"count", 2}, {"Dx", 1}, {"Dy", 1}}));

  // The event's own parameters come first and the hub's follow. Counters are separate per name, so
  // level_won starts at 1 after the earlier pushes of other events.
  hub().PushEvent(LevelEvent());
  EXPECT_TRUE(cap->Contains(R"(AnalyticMockEvent level_won: {"level":7,"count":1,"Dx":1,"Dy":1})"));
}

TEST_F(AnalyticsHub, CustomParametersOfTheEventNameAreMergedLast) {
  RunWithMockSink();
  int calls = 0;
  // The hub is given a function, not a map, and runs it when an event of that name is pushed. It
  // captures calls by reference, which shows when that happens.
  hub().m_ServiceData->SetDictEventParam("show_reward_ad", [&] {
    ++calls;
    // The count here clashes with the hub's on purpose. Being merged last, 99 replaces the 1 but
    // keeps its place at the front, and the new key mode goes to the end.
    return AnalyticParams{{"count", 99}, {"mode", std::string("hard")}};
  });
  hub().PushEvent("show_full_ad", 1);
  EXPECT_EQ(calls, 0); // registered for another name: nothing from it
  EXPECT_TRUE(cap->Contains(R"(AnalyticMockEvent show_full_ad: {"count":1,"Dx":1,"Dy":1})"));
  hub().PushEvent("show_reward_ad", 1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(cap->Contains(R"(AnalyticMockEvent show_reward_ad: {"count":99,"Dx":1,"Dy":1,"mode":"hard"})"));
  EXPECT_EQ(hub().EventCount()->GetCount("show_reward_ad"), 1); // the stored counter is still the real one

  hub().SetUserProperty("AB_Version", "B");
  EXPECT_TRUE(cap->Contains("AnalyticMock SetUserProperty: AB_Version; B"));
}

TEST_F(AnalyticsHub, SinksByMode) {
  struct Case {
    bool editor, noAnalytic, mockOnly;
  };
  // Either the editor or the test flag alone is enough to leave just the mock. With neither, the
  // two real sinks are built, the app-events sink first.
  for (const Case c : {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
    Run(c.editor, [&](ServicesConfig& config) { config.IsTestNoAnalytic = c.noAnalytic; });
    const auto& sinks = hub().ListAnalytics();
    if (c.mockOnly) {
      // The size is asserted, not just expected, because the next line indexes the list.
      ASSERT_EQ(sinks.size(), 1u);
      EXPECT_NE(dynamic_cast<AnalyticEventMock*>(sinks[0].get()), nullptr);
    } else {
      ASSERT_EQ(sinks.size(), 2u);
      EXPECT_NE(dynamic_cast<FBAnalyticEvent*>(sinks[0].get()), nullptr);
      EXPECT_NE(dynamic_cast<KochavaAnalyticModule*>(sinks[1].get()), nullptr);
    }
  }
}

TEST_F(AnalyticsHub, CountingHappensWhileTheAppEventsSinkOnlyCaches) {
  // This run keeps the real sinks, and nothing completes the SDK's start, so both pushes fail to
  // send while the hub still counts them.
  Run(false);
  hub().PushEvent("early", 1);
  hub().PushEvent("early", 1);
  EXPECT_EQ(hub().EventCount()->GetCount("early"), 2);
  EXPECT_EQ(cap->Count("Push Facebook Event Failed: early"), 2u);
  hub().PushCachedEvents(); // the SDK is still initialising: kept
  // A flush would log this text followed by a number, so a substring is looked for.
  EXPECT_FALSE(cap->ContainsSubstring("Push Facebook CachedEvents"));
}

} // namespace
