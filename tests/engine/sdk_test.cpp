// The outside SDK layers: initialisation completing on the SDK's thread only
// when the test releases it, failure, refused second calls, the outbox lines
// of both SDKs, and the settings that configure them.
// vexa-test: labels=threads
#include "Engine/Core/Log.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Settings.h"
#include "Engine/Platform/WallClock.h"
#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Sdk/AttributionTracker.h"
#include "Engine/Sdk/SdkSettings.h"
#include "support/ScopedEnv.h"
#include "support/SdkHarness.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Engine;
using VexaTest::AppEventLines;
using VexaTest::AttributionLines;

namespace {

// Runs both SDK singletons against a stopped clock and checks what they log and which lines they
// write to their outboxes. A start stays pending until the test releases it through sdks, so the
// state before, during and after a start can be checked without waiting on real time. Holds have
// to be set up before the Init they apply to. The last test stands outside the fixture and checks
// how settings become start options.
class SdkTest : public ::testing::Test {
protected:
  // 1600000000 seconds is 2020-09-13T12:26:40Z, the time in each expected outbox line.
  SdkTest() { WallClock::Use(std::make_shared<ManualClockSource>(*DateTime::FromUnixSeconds(1600000000))); }
  ~SdkTest() override { WallClock::Use(nullptr); }

  ScopedLogCapture cap;
  VexaTest::ScopedSdks sdks;
  AppEventsSdk& app = AppEventsSdk::Instance();
  AttributionTracker& tracker = AttributionTracker::Instance();
};

TEST_F(SdkTest, AppEventsInitCompletesOnItsOwnThreadAfterRelease) {
  std::atomic<int> calls{0};
  std::atomic<bool> initializedInHandler{false};
  std::thread::id handlerThread;
  app.Init([&] {
    handlerThread = std::this_thread::get_id();
    initializedInHandler = app.IsInitialized();
    // Comes last in the handler: handlerThread is a plain variable, and the test reads it only
    // after it has seen this atomic reach 1, which orders the two accesses.
    ++calls;
  });
  EXPECT_FALSE(app.IsInitialized());

  app.LogAppEvent("early", 1, {}); // the SDK drops what comes before it is ready
  EXPECT_TRUE(cap->Contains("App events SDK: event before initialisation, dropped: early"));

  sdks.CompleteAppEvents();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(initializedInHandler);
  EXPECT_NE(handlerThread, std::this_thread::get_id());
  EXPECT_TRUE(app.IsInitialized());

  // One parameter of each kind, with a quote that needs escaping. The outbox keeps the order given
  // here; sorting by byte value would put Dx ahead of count.
  app.LogAppEvent("show_full_ad", 1.5f, {{"count", 3}, {"Dx", 1}, {"name", std::string("a\"b")}, {"on", true}});
  app.LogAppEvent("second", 0, {});
  // The early event is absent, so it was dropped and not queued for later.
  EXPECT_EQ(AppEventLines(),
            (std::vector<std::string>{
                R"({"name":"show_full_ad","valueToSum":1.5,"parameters":{"count":3,"Dx":1,"name":"a\"b","on":true},"time":"2020-09-13T12:26:40Z"})",
                R"({"name":"second","valueToSum":0,"parameters":{},"time":"2020-09-13T12:26:40Z"})"}));
}

TEST_F(SdkTest, AppEventsFailedInitStillCompletesAndCanBeRetried) {
  sdks.HoldAppEvents(/*fails=*/true);
  // Filled by the handlers without a lock, so the test relies on CompleteAppEvents returning only
  // after they have run.
  std::vector<int> calls;
  app.Init([&] { calls.push_back(1); });
  app.Init([&] { calls.push_back(2); }); // joins the running attempt
  sdks.CompleteAppEvents();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_FALSE(app.IsInitialized());

  sdks.HoldAppEvents(false);
  // The failed attempt is over, so this call starts a new one. Handlers 1 and 2 belong to the old
  // attempt and do not run again.
  app.Init([&] { calls.push_back(3); });
  sdks.CompleteAppEvents();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(app.IsInitialized());
  app.ActivateApp();
  EXPECT_EQ(app.ActivationCount(), 1);
}

TEST_F(SdkTest, ResetEndsAHeldAttemptWithoutCompleting) {
  bool called = false;
  app.Init([&] { called = true; });
  app.Reset();
  EXPECT_FALSE(called);
  EXPECT_FALSE(app.IsInitialized());

  // Without a latch a zero delay completes by itself.
  app.Init([&] { called = true; });
  // Blocks until the attempt has ended; only then may called be read.
  app.WaitForInit();
  EXPECT_TRUE(called);
}

TEST_F(SdkTest, TrackerNeedsAGuidAndWritesStandardEventsOnceStarted) {
  tracker.Start();
  EXPECT_TRUE(cap->Contains("Attribution tracker: no app GUID; not started"));

  tracker.SetAppGuid("koapp-guid");
  tracker.SetLogLevel(TrackerLogLevel::Info);
  tracker.SetRetrieveAttribution(true);
  tracker.Start();
  // Sent between Start and its completion. It is dropped, which is why AdView appears only once in
  // the outbox below.
  tracker.SendEvent(TrackerEventType::AdView);
  EXPECT_TRUE(cap->Contains("Attribution tracker: event before start, dropped: AdView"));
  sdks.CompleteTracker();
  EXPECT_TRUE(tracker.IsInitialized());
  EXPECT_TRUE(cap->Contains("Attribution tracker: started"));

  tracker.SendEvent(TrackerEventType::AdView);
  tracker.SendEvent(TrackerEventType::Achievement);
  EXPECT_EQ(AttributionLines(),
            (std::vector<std::string>{R"({"appGuid":"koapp-guid","event":"AdView","time":"2020-09-13T12:26:40Z"})",
                                      R"({"appGuid":"koapp-guid","event":"Achievement","time":"2020-09-13T12:26:40Z"})"}));
}

TEST_F(SdkTest, OutboxWithoutADataFolderIsOneErrorLine) {
  app.Init({});
  // The start must complete first, since an earlier event is dropped with a different message and
  // never gets as far as the write.
  sdks.CompleteAppEvents();
  Application::SetDataPath("");
  app.LogAppEvent("lost", 1, {});
  EXPECT_TRUE(cap->Contains("App events SDK: no data folder; app_events.jsonl not written"));
}

TEST(SdkSettings, DelaysAndFailureComeFromTheSettings) {
  VexaTest::ScopedSdks sdks;
  VexaTest::ScopedEnv fails("VEXA_SDK__APP_EVENTS__INIT_FAILS", "true");
  VexaTest::ScopedEnv delay("VEXA_SDK__APP_EVENTS__INIT_DELAY_S", "2.5");
  ConfigureSdks(Settings::Load(VexaTest::SourceDir() + "/assets/settings.json"));
  const SdkInitOptions options = AppEventsSdk::Instance().Options();
  EXPECT_TRUE(options.fails);
  EXPECT_DOUBLE_EQ(options.delaySeconds, 2.5);
  // Options built from settings carry no hold, so such a start depends on its delay alone.
  EXPECT_EQ(options.hold, nullptr);
}

} // namespace
