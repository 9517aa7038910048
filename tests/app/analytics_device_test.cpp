// End to end in device mode: the real hub in the persistent scene with the
// shipped configuration (its A/B test's assignment is the first event), events
// pushed while the app-events SDK is still initialising, the SDK's completion
// released on its own thread, then frames: the cached events reach
// app_events.jsonl after the readiness event, in push order, each with the
// count, Dx and Dy it had when pushed; later events are written at once, and
// a shown full-screen ad also reaches the attribution outbox. A run that ends
// before the SDK is ready leaves its events (the A/B assignment first) in the
// store, and the next run sends them, once; the same for an ad event shown
// before the attribution tracker has started.
// vexa-test: labels=threads
#include "Engine/Core/Log.h"
#include "Engine/Platform/WallClock.h"
#include "Framework/EventList.h"
#include "Engine/Platform/Application.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Sdk/AttributionTracker.h"
#include "Services/Analytics/AnalyticsOutbox.h"
#include "Services/ServicesController.h"
#include "support/HubFixture.h"

#include <gtest/gtest.h>

#include <regex>

using namespace Vexa;
using VexaTest::AppEventLines;
using VexaTest::AttributionLines;

namespace {

class AnalyticsDevice : public VexaTest::HubFixture {
protected:
  AnalyticsDevice() {
    // Server time never answers; retention follows the device clock set here.
    VexaTest::InstallSettings({{"time_server.url", "http://127.0.0.1:9/helper/get_time_utc"}});
    Engine::WallClock::Use(clock);
  }
  ~AnalyticsDevice() override { Engine::WallClock::Use(nullptr); }

  std::shared_ptr<Engine::ManualClockSource> clock =
      std::make_shared<Engine::ManualClockSource>(*Engine::DateTime::FromUnixSeconds(1600000000));
};

TEST_F(AnalyticsDevice, EventsPushedWhileTheSdkInitialisesArriveAfterItInPushOrder) {
  Run(false, [](ServicesConfig& c) { c = *ServicesConfig::Load(ServicesConfig::DefaultPath()); });
  EXPECT_EQ(Engine::Log::GetFilter(), Engine::LogFilter::WarningsAndAbove); // device mode
  std::vector<std::string> received;
  parts.probe->onEvent = [&](std::string_view name, const EventParam&) { received.emplace_back(name); };
  runner->Step();
  hub().Retention()->UpdateTimeNow(); // day 1 of the record

  AnalyticParams level{{"level", 3}};
  hub().PushEvent("level_start", 1, &level);
  hub().PushEvent("level_start", 1, &level); // the same map again: the second count
  clock->AdvanceDays(3);
  hub().Retention()->UpdateTimeNow(); // a second date, day 4
  hub().PushEvent("level_end", 2);
  EXPECT_EQ(level, (AnalyticParams{{"level", 3}, {"count", 2}, {"Dx", 1}, {"Dy", 1}}));
  EXPECT_EQ(cap->Count("Push Facebook Event Failed: level_start"), 2u);
  EXPECT_TRUE(cap->Contains("Push Facebook Event Failed: level_end"));

  runner->StepFrames(5);
  EXPECT_TRUE(AppEventLines().empty());
  sdks.CompleteAppEvents(); // the completion runs on the SDK's thread now
  EXPECT_TRUE(cap->Contains("Facebook init done"));
  EXPECT_TRUE(AppEventLines().empty()); // the readiness event waits for the main thread
  runner->Step();
  EXPECT_EQ(std::count(received.begin(), received.end(), EventList::Service::FACEBOOK_LOADED), 1);
  EXPECT_TRUE(cap->Contains("Push Facebook CachedEvents: 4"));

  hub().PushEvent("after_ready", 1);
  EXPECT_TRUE(cap->Contains("Push Facebook Event: after_ready, 1"));
  const std::string at = R"(,"time":"2020-09-16T12:26:40Z"})";
  // Events that waited carry their outbox id: this run's random token and a count.
  const auto lines = AppEventLines();
  ASSERT_FALSE(lines.empty());
  std::smatch found;
  ASSERT_TRUE(std::regex_search(lines[0], found, std::regex(R"("id":"([0-9a-f]{16})-1"\}$)"))) << lines[0];
  const std::string token = found[1];
  auto waited = [&](int n) { return R"(,"time":"2020-09-16T12:26:40Z","id":")" + token + "-" + std::to_string(n) + "\"}"; };
  const auto& test = *hub().config->abTestConfigs.back();
  const std::string variant = test.ListEventsAB.at(hub().DataNormal()->GetInt(test.KeyName, -1));
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                R"({"name":")" + test.KeyName + R"(","valueToSum":1,"parameters":{"version":")" + variant +
                    R"(","count":1,"Dx":1,"Dy":1})" + waited(1),
                R"({"name":"level_start","valueToSum":1,"parameters":{"level":3,"count":1,"Dx":1,"Dy":1})" + waited(2),
                R"({"name":"level_start","valueToSum":1,"parameters":{"level":3,"count":2,"Dx":1,"Dy":1})" + waited(3),
                R"({"name":"level_end","valueToSum":2,"parameters":{"count":1,"Dx":2,"Dy":4})" + waited(4),
                R"({"name":"after_ready","valueToSum":1,"parameters":{"count":1,"Dx":2,"Dy":4})" + at}));

  // The attribution tracker started with the configured GUID of a non-Android platform.
  sdks.CompleteTracker();
  bool closed = false;
  hub().ShowFullAds([&] { closed = true; }, nullptr, nullptr);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(cap->Contains("kochava show full ad"));
  EXPECT_EQ(AttributionLines(),
            std::vector<std::string>{R"({"appGuid":"kovexa-ios","event":"AdView","time":"2020-09-16T12:26:40Z"})"});
  EXPECT_EQ(AppEventLines().size(), 6u);
  EXPECT_TRUE(cap->Texts(Engine::LogType::Error).empty());
}

TEST_F(AnalyticsDevice, AnAssignmentWaitingWhenTheFirstRunEndsIsSentByTheNextRunOnce) {
  const std::string data = Engine::Application::DataPath();
  auto shipped = [](ServicesConfig& c) { c = *ServicesConfig::Load(ServicesConfig::DefaultPath()); };
  auto assignments = [&] {
    const auto& key = hub().config->abTestConfigs.back()->KeyName;
    long n = 0;
    for (const auto& line : AppEventLines()) n += line.rfind(R"({"name":")" + key + "\"", 0) == 0;
    return n;
  };
  // The first run draws and ends while the SDK still initialises.
  Engine::PlayerPrefs::Use(Engine::SqlitePrefsStore::OpenInFolder(data));
  Run(false, shipped);
  runner->StepFrames(3);
  EXPECT_TRUE(AppEventLines().empty());
  runner.reset();
  Engine::PlayerPrefs::Use(nullptr); // no quit save: what waits was stored at once
  Engine::AppEventsSdk::Instance().Reset();
  sdks.HoldAppEvents();

  for (int run = 2; run <= 3; ++run) {
    Engine::PlayerPrefs::Use(Engine::SqlitePrefsStore::OpenInFolder(data));
    Run(false, shipped);
    sdks.CompleteAppEvents();
    runner->StepFrames(2);
    EXPECT_EQ(assignments(), 1) << "run " << run;
    EXPECT_EQ(hub().DataSecure()->GetString(AnalyticsOutbox::KEY, ""), "[]"); // delivered, so gone
    runner.reset();
    Engine::PlayerPrefs::Use(nullptr);
    Engine::AppEventsSdk::Instance().Reset();
    sdks.HoldAppEvents();
  }
}

TEST_F(AnalyticsDevice, AnAdEventWaitingForTheTrackerWhenTheFirstRunEndsIsSentByTheNextRunOnce) {
  const std::string data = Engine::Application::DataPath();
  auto shipped = [](ServicesConfig& c) { c = *ServicesConfig::Load(ServicesConfig::DefaultPath()); };
  auto adViews = [] {
    const auto lines = AttributionLines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find(R"("event":"AdView")") != std::string::npos; });
  };
  auto endRun = [&] {
    runner.reset();
    Engine::PlayerPrefs::Use(nullptr); // no quit save: what waits was stored at once
    Engine::AttributionTracker::Instance().Reset();
    Engine::AppEventsSdk::Instance().Reset();
    sdks.HoldTracker();
    sdks.HoldAppEvents();
  };
  // The first run shows an ad and ends while the tracker still starts.
  Engine::PlayerPrefs::Use(Engine::SqlitePrefsStore::OpenInFolder(data));
  Run(false, shipped);
  runner->Step();
  hub().ShowFullAds(nullptr, nullptr, nullptr);
  EXPECT_TRUE(cap->Contains("kochava show full ad"));
  runner->StepFrames(2);
  EXPECT_EQ(adViews(), 0);
  endRun();

  // Later runs: both SDKs get ready and what waits for each is sent on the
  // next frame (no ad shown), in the second run only.
  auto shownAds = [] {
    const auto lines = AppEventLines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.starts_with(R"({"name":"show_full_ad")"); });
  };
  for (int run = 2; run <= 3; ++run) {
    Engine::PlayerPrefs::Use(Engine::SqlitePrefsStore::OpenInFolder(data));
    Run(false, shipped);
    sdks.CompleteTracker();
    sdks.CompleteAppEvents();
    runner->StepFrames(2);
    EXPECT_EQ(adViews(), 1) << "run " << run;
    EXPECT_EQ(shownAds(), 1) << "run " << run;
    EXPECT_EQ(hub().DataSecure()->GetString(AnalyticsOutbox::KEY, ""), "[]") << "run " << run; // delivered, so gone
    endRun();
  }
  const auto lines = AttributionLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(std::regex_search(lines[0], std::regex(R"("id":"[0-9a-f]{16}-\d+"\}$)"))) << lines[0];
}

} // namespace
