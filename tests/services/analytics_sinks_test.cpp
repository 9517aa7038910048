// The analytics sinks on their own: the app-events sink caching until its SDK
// is ready and flushing with each event's first parameters, the logging sink's
// lines, and the attribution sink's GUID choice and ad events (one before
// its tracker has started waits and goes first, with its id).
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Sdk/AttributionTracker.h"
#include "Services/Analytics/AnalyticEventMock.h"
#include "Services/Analytics/FBAnalyticEvent.h"
#include "Services/Analytics/KochavaAnalyticModule.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"
#include "support/SdkHarness.h"

#include <gtest/gtest.h>

#include <regex>

using namespace Vexa;
using VexaTest::AppEventLines;
using VexaTest::AttributionLines;

namespace {

// The name and parameters of an outbox line, without its time.
std::string NameAndParameters(const std::string& line) {
  // The time differs between runs, so the line is cut before it. This also drops the outer closing
  // brace, which is why the expected texts below end one brace short. If there is no time, find
  // gives npos and substr returns the whole line.
  const auto time = line.find(",\"time\":");
  return line.substr(0, time);
}

class AnalyticsSinks : public ::testing::Test {
protected:
  // The attribution test changes the platform, which is global state that later tests would
  // otherwise inherit.
  ~AnalyticsSinks() override { Engine::Application::Reset(); }
  // Declared before sdks and so destroyed after it: the log is still captured while the SDKs are
  // taken down.
  Engine::ScopedLogCapture cap;
  VexaTest::ScopedSdks sdks;
};

TEST_F(AnalyticsSinks, AppEventsSinkCachesCopiesUntilReadyThenFlushesAfterNewerEvents) {
  FBAnalyticEvent sink(std::make_shared<AnalyticsOutbox>(std::make_shared<PrefsModule>(std::make_shared<JsonSerializerModule>())));
  AnalyticParams shared{{"count", 1}};
  sink.PushEvent("level_up", 1, shared);
  shared["count"] = 2; // the caller reuses its map
  sink.PushEvent("level_up", 2, shared);
  EXPECT_EQ(cap->Count("Push Facebook Event Failed: level_up"), 2u);
  ASSERT_EQ(sink.CachedEvents().size(), 2u);

  sink.PushCachedEvents(); // not ready yet: the cache stays
  EXPECT_EQ(sink.CachedEvents().size(), 2u);

  Engine::AppEventsSdk::Instance().Init({});
  sdks.CompleteAppEvents();
  sink.PushEvent("newer", 1, {});
  EXPECT_TRUE(cap->Contains("Push Facebook Event: newer, 1"));
  sink.PushCachedEvents();
  EXPECT_TRUE(cap->Contains("Push Facebook CachedEvents: 2"));
  EXPECT_TRUE(sink.CachedEvents().empty());
  sink.PushCachedEvents(); // empty: nothing more
  EXPECT_EQ(cap->Count("Push Facebook CachedEvents: 2"), 1u);

  const auto lines = AppEventLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(NameAndParameters(lines[0]), R"({"name":"newer","valueToSum":1,"parameters":{})");
  EXPECT_EQ(NameAndParameters(lines[1]), R"({"name":"level_up","valueToSum":1,"parameters":{"count":1})");
  EXPECT_EQ(NameAndParameters(lines[2]), R"({"name":"level_up","valueToSum":2,"parameters":{"count":2})");
}

TEST_F(AnalyticsSinks, LoggingSinkWritesTheParameterJsonInInsertionOrder) {
  AnalyticEventMock sink;
  // The value 5 is not part of the logged line, and the keys stay in the order given here, not
  // sorted.
  sink.PushEvent("show_full_ad", 5, {{"count", 1}, {"Dx", 3}, {"Dy", 2}, {"version", std::string("B")}});
  sink.SetUserProperty("AB_Version", "B");
  EXPECT_TRUE(cap->Contains(R"(AnalyticMockEvent show_full_ad: {"count":1,"Dx":3,"Dy":2,"version":"B"})"));
  EXPECT_TRUE(cap->Contains("AnalyticMock SetUserProperty: AB_Version; B"));
}

TEST_F(AnalyticsSinks, AttributionSinkStartsWithThePlatformGuidAndSendsAdEventsOnceStarted) {
  Engine::AttributionTracker& tracker = Engine::AttributionTracker::Instance();
  auto outbox = std::make_shared<AnalyticsOutbox>(std::make_shared<PrefsModule>(std::make_shared<JsonSerializerModule>()));
  for (auto [platform, guid] : {std::pair{Engine::RuntimePlatform::Android, "and-guid"},
                                {Engine::RuntimePlatform::IOS, "ios-guid"},
                                {Engine::RuntimePlatform::Linux, "ios-guid"}}) {
    tracker.Reset();
    Engine::Application::SetPlatform(platform);
    KochavaAnalyticModule sink("and-guid", "ios-guid", outbox);
    EXPECT_EQ(tracker.AppGuid(), guid);
    EXPECT_EQ(tracker.LogLevel(), Engine::TrackerLogLevel::Info);
    EXPECT_TRUE(tracker.RetrievesAttribution());
  }

  tracker.Reset();
  tracker.Configure({0.0, false, sdks.trackerLatch});
  KochavaAnalyticModule sink("and-guid", "ios-guid", outbox);
  sink.PushEventRewardAd(); // not started yet: waits in the outbox
  sink.PushCachedEvents();  // still not started: it stays
  ASSERT_EQ(sink.CachedEvents().size(), 1u);
  EXPECT_EQ(sink.CachedEvents()[0].name, "Achievement");
  EXPECT_TRUE(cap->Texts(Engine::LogType::Error).empty());
  sdks.CompleteTracker();
  sink.PushEventFullAd(); // what waited goes first, with its id
  sink.PushEventRewardAd();
  sink.PushEvent("show_full_ad", 1, {}); // ordinary events do not go to the tracker
  EXPECT_TRUE(sink.CachedEvents().empty());
  EXPECT_TRUE(cap->Contains("kochava show full ad"));
  EXPECT_TRUE(cap->Contains("kochava show reward ad"));
  const auto lines = AttributionLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(std::regex_search(lines[0], std::regex(R"(^\{"appGuid":"ios-guid","event":"Achievement","time":"[^"]+","id":"[0-9a-f]{16}-1"\}$)"))) << lines[0];
  EXPECT_TRUE(std::regex_search(lines[1], std::regex(R"(^\{"appGuid":"ios-guid","event":"AdView","time":"[^"]+"\}$)"))) << lines[1];
  EXPECT_NE(lines[2].find(R"("event":"Achievement")"), std::string::npos);
}

} // namespace
