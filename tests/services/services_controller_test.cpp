// The services hub in the persistent layout: binding on first use and only
// once, the awake handler once per hub, readiness events queued until the
// start handler, the first-run flag across runs, saving on pause and quit,
// the stored time-server override, server time feeding retention, the tick.
// vexa-test: timeout=120
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "Engine/Http/Http.h"
#include "Engine/Platform/WallClock.h"
#include "Engine/Prefs/PlayerPrefs.h"
#include "Engine/Prefs/SqlitePrefsStore.h"
#include "Framework/EventList.h"
#include "Framework/Game.h"
#include "Framework/Pool.h"
#include "Framework/Controllers.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Data/PrefsModule.h"
#include "Services/Data/SecurePrefsModule.h"
#include "Services/ServicesController.h"
#include "Services/Time/TimeServerModule.h"
#include "Engine/Sdk/AppEventsSdk.h"
#include "support/LoopbackServer.h"
#include "support/SdkHarness.h"
#include "support/ServiceTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Engine;
using Vexa::EventParam;
using Vexa::ServicesController;
using VexaTest::Journal;
using VexaTest::ServicesScene;
using VexaTest::ServicesSceneOptions;
using VexaTest::ServicesSceneParts;

namespace {

// Drives the services hub through real scene loads and checks it from outside: the events a probe
// in the scene hears, the slots the hub exposes and what the preference store holds. Run builds a
// runner and loads a scene, which fills parts and journal; tests then step frames, pause or quit.
// Reopen swaps in the store as last saved, so a value that was only held in memory is gone after
// it. RecordEvents needs a loaded probe and so comes after Run; what was raised earlier can be
// found only in the journal.
ServicesSceneOptions WithHub(std::function<void(ServicesController&)> setUp) {
  ServicesSceneOptions options;
  options.setUpHub = std::move(setUp);
  return options;
}

// For the second entry of a two-scene build list: the hub of the first scene persists across the
// load, so this scene must not bring a container of its own.
ServicesSceneOptions SceneOnly() {
  ServicesSceneOptions options;
  options.withContainer = false;
  return options;
}

// Owns the store folder and the runner for one test. A test may call Run several times, and the
// store carries over from one run to the next unless the test clears it.
class ServicesControllerTest : public ::testing::Test {
protected:
  void SetUp() override {
    VexaTest::InstallSettings();
    dir = VexaTest::MakeTempDir("hub");
    // Needs dir, so the temporary folder has to be made first.
    Reopen();
    // The quit test fetches this object from the pool to set its reset flag.
    Vexa::Pool::Set(std::make_shared<Vexa::Game>());
  }
  void TearDown() override {
    // The event controller's start call ends its scene load's instance check.
    if (runner) runner->Step();
    // The runner goes before HTTP, the store and the clock, so they are still in place for
    // anything that ends with the scene.
    runner.reset();
    Http::Shutdown();
    PlayerPrefs::Use(nullptr);
    WallClock::Use(nullptr);
  }

  // What a restart of the process sees: the store as last saved.
  void Reopen() { PlayerPrefs::Use(SqlitePrefsStore::OpenInFolder(dir)); }

  // On return the awake handler has run, but the start handler waits for the first Step; several
  // tests act in that gap. The old runner is destroyed before the new one is built, so two never
  // exist side by side.
  void Run(ServicesSceneOptions options = {}) {
    if (runner) runner->Step(); // ends the previous scene load's instance check
    runner.reset();
    runner = std::make_unique<Runner>();
    runner->SetBuildList({{"scene", ServicesScene(journal, parts, options)}});
    runner->LoadScene(0);
  }

  // Every event the probe received, with the sender it carried.
  void RecordEvents() {
    // The callback belongs to the current probe, so it must be installed again after each load.
    // The pointer form of any_cast yields null for a sender of another type instead of throwing,
    // and such events are recorded by bare name.
    parts.probe->onEvent = [this](std::string_view name, const EventParam& param) {
      const auto* sender = std::any_cast<ServicesController*>(&param.sender);
      events.push_back(std::string(name) + (sender && *sender == parts.hub ? " from hub" : ""));
    };
  }
  // Compares whole entries, so the same event with and without the " from hub" suffix counts
  // separately.
  int Count(const std::string& entry) const { return static_cast<int>(std::count(events.begin(), events.end(), entry)); }

  VexaTest::ScopedSdks sdks; // the app-events SDK completes only when a test releases it
  std::string dir;
  Journal journal;
  // Filled while the scene is built. The hub is held as a plain pointer, which does not keep it
  // alive.
  ServicesSceneParts parts;
  std::unique_ptr<Runner> runner;
  std::vector<std::string> events;
};

TEST_F(ServicesControllerTest, BindingFromAnEarlyAccessorIsKeptByTheAwakeHandler) {
  std::shared_ptr<Vexa::IDataService> early;
  // The set-up callback runs before the awake handler, which makes this call the first use that
  // binds the secure store.
  Run(WithHub([&](ServicesController& hub) { early = hub.DataSecure(); }));
  ServicesController& hub = *parts.hub;
  ASSERT_TRUE(early);
  EXPECT_TRUE(hub.isInitAwake);
  // Comparing pointers shows that the awake handler reused the binding; a second one would be a
  // different object.
  EXPECT_EQ(hub.DataSecure(), early);
  EXPECT_EQ(hub.DataRemote(), hub.DataNormal());
  EXPECT_EQ(Vexa::Pool::Get<Vexa::ServiceData>(), hub.m_ServiceData);
  // The services have unrelated types, so their addresses are cast to void pointers to share one
  // loop.
  for (const auto* slot : {static_cast<const void*>(hub.Json().get()), static_cast<const void*>(hub.Time().get()),
                           static_cast<const void*>(hub.TimeServer().get()),
                           static_cast<const void*>(hub.Location().get())})
    EXPECT_NE(slot, nullptr);
}

TEST_F(ServicesControllerTest, StartUpSlotsAreEmptyUntilTheAwakeHandler) {
  // Starts non-null on purpose: the check for null below then also proves that the callback ran
  // and overwrote it.
  std::shared_ptr<Vexa::IDataService> remote =
      std::make_shared<Vexa::PrefsModule>(std::make_shared<Vexa::JsonSerializerModule>());
  Run(WithHub([&](ServicesController& hub) { remote = hub.DataRemote(); }));
  EXPECT_FALSE(remote);
  EXPECT_TRUE(parts.hub->DataRemote());
}

TEST_F(ServicesControllerTest, ReadinessEventsWaitForTheStartHandlerThenComeAtOnce) {
  // An SDK already initialised answers the set-up at once, before the start handler.
  Engine::AppEventsSdk::Instance().Init({});
  // Completed before Run, so the hub gets its answer in the middle of its own set-up.
  sdks.CompleteAppEvents();
  Run();
  RecordEvents();
  // Raised after the load but before the first Step, so it joins the queue behind the SDK's event;
  // the checks on entries 0 and 1 rely on that order.
  parts.hub->RaiseInitEvent("Service.INIT_DONE");
  EXPECT_TRUE(events.empty());
  runner->Step();
  // Stops the test before the indexing below if fewer than two events came; further ones are
  // allowed.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0], "Service.FACEBOOK_LOADED from hub");
  EXPECT_EQ(events[1], "Service.INIT_DONE from hub");
  const auto awake = std::find(journal.begin(), journal.end(), "probe:awake");
  const auto loaded = std::find(journal.begin(), journal.end(), "probe:event:Service.FACEBOOK_LOADED");
  EXPECT_LT(awake, loaded);

  events.clear();
  // No Step follows before the check, so the event must arrive within this call.
  parts.hub->RaiseInitEvent(Vexa::EventList::Service::FACEBOOK_LOADED); // after: at once
  EXPECT_EQ(events, (std::vector<std::string>{"Service.FACEBOOK_LOADED from hub"}));
}

TEST_F(ServicesControllerTest, AnSdkFinishingAfterTheStartHandlerIsDeliveredInTheNextFrameEvenWhenItFails) {
  for (bool fails : {false, true}) {
    // Keeps the SDK pending until CompleteAppEvents and chooses whether it then succeeds or fails.
    // The hub must announce it either way, exactly once.
    sdks.HoldAppEvents(fails);
    Run();
    RecordEvents();
    // The start handler runs within these frames and must not announce an SDK that is still
    // pending.
    runner->StepFrames(3);
    EXPECT_EQ(Count("Service.FACEBOOK_LOADED from hub"), 0);
    sdks.CompleteAppEvents();
    runner->Step();
    EXPECT_EQ(Count("Service.FACEBOOK_LOADED from hub"), 1) << fails;
    events.clear();
    // Without this the second pass would find the SDK already initialised and would not exercise
    // the late answer.
    Engine::AppEventsSdk::Instance().Reset();
  }
}

TEST_F(ServicesControllerTest, NewInstallOnlyInTheFirstRun) {
  Run();
  EXPECT_TRUE(parts.hub->m_IsNewInstall);
  runner->Step();
  // Quitting comes before Reopen, because the second run can only learn of the first from what was
  // saved.
  runner->Quit();
  Reopen();
  Run();
  EXPECT_FALSE(parts.hub->m_IsNewInstall);
}

TEST_F(ServicesControllerTest, PauseSavesTheServiceFlagsAndResumeDoesNot) {
  Run();
  runner->Step();
  parts.hub->m_ServiceData->isNoAds = true;
  // Reopens the store before reading, so only saved flags are seen, and returns null when there
  // are none. Reopening also drops unsaved values, which is why Plain.probe is set after the first
  // call.
  auto storedFlags = [&] {
    Reopen();
    return parts.hub->DataSecure()->GetObject(ServicesController::SERVICE_DATA_KEY,
                                              std::shared_ptr<Vexa::ServiceData>());
  };
  // False means resume, which must leave the changed flag unsaved.
  runner->Pause(false);
  EXPECT_FALSE(storedFlags());
  parts.hub->DataNormal()->SetInt("Plain.probe", 5);
  runner->Pause(true);
  const auto stored = storedFlags();
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->isNoAds);
  EXPECT_EQ(PlayerPrefs::GetInt("Plain.probe", -1), 5); // the plain store was flushed too
}

TEST_F(ServicesControllerTest, QuitDuringTheCheatPanelsResetWritesNothing) {
  Run();
  runner->Step();
  // Leaves an empty store on disk, as a reset would. An ordinary quit would write the service
  // flags back into it; the debug flag has to prevent that.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Save();
  Vexa::Pool::Get<Vexa::Game>()->isDebugReset = true;
  runner->Quit();
  Reopen();
  EXPECT_FALSE(parts.hub->DataSecure()->HasKey(ServicesController::SERVICE_DATA_KEY));
}

TEST_F(ServicesControllerTest, TheStoredServerUrlCountsOnlyAsAWebAddress) {
  struct Case {
    const char* stored;
    bool used;
  };
  const Case cases[] = {{"http://127.0.0.1:9/helper/get_time_utc", true},
                        {"HTTPS://time.example.org/t", true},
                        {"ftp://time.example.org/t", false},
                        {"/helper/get_time_utc", false},
                        {"http://", false}};
  const std::string fallback = Vexa::TimeServerModule::REQUEST_URL();
  for (const Case& c : cases) {
    PlayerPrefs::DeleteAll();
    // Written through the secure module because the hub reads the key from its secure store, and
    // before Run because the address is chosen during the load.
    std::make_shared<Vexa::SecurePrefsModule>(std::make_shared<Vexa::JsonSerializerModule>())
        ->SetString(ServicesController::SERVER_URL_KEY, c.stored);
    // Opened before Run, since the address and any warning are logged during the load.
    ScopedLogCapture capture;
    Run();
    EXPECT_TRUE(capture->Contains("Set server url: " + (c.used ? std::string(c.stored) : fallback))) << c.stored;
    EXPECT_EQ(capture->Texts(LogType::Warning).size(), c.used ? 0u : 1u) << c.stored;
    runner->Step();
  }
}

TEST_F(ServicesControllerTest, AServedTimeStartsTheRetentionRecordAndIsAnnounced) {
  VexaTest::LoopbackServer server;
  server.Get("/helper/get_time_utc", VexaTest::LoopbackReply{200, "1600000000"});
  ASSERT_TRUE(server.Start());
  VexaTest::InstallSettings({{"time_server.url", server.Url("/helper/get_time_utc")}});
  // Stored ahead of the load so that the hub starts in online mode; with no stored flags it
  // reports an offline result and the server would not be asked.
  Vexa::ServiceData online;
  online.timeCheckType = Vexa::TimeCheckType::AllOnline;
  std::make_shared<Vexa::SecurePrefsModule>(std::make_shared<Vexa::JsonSerializerModule>())
      ->SetObject(ServicesController::SERVICE_DATA_KEY, online);
  Run();
  RecordEvents();
  ASSERT_TRUE(VexaTest::StepUntil(*runner, [&] { return Count("Service.UPDATE_TIME_SERVER") == 1; }));
  // 1600000000 seconds is 12:26:40 UTC on 13 September 2020; the test zone's 120 minutes make it
  // 14:26:40 local, and the retention record stores the tick count of that value as text.
  const DateTime served = *DateTime::FromCivil({2020, 9, 13, 14, 26, 40}, DateTimeKind::Local, 120);
  EXPECT_EQ(PlayerPrefs::GetString("Retention.FirstTime"), std::to_string(served.Ticks()));
  EXPECT_EQ(parts.hub->Retention()->GetCountDate(), 1);
  EXPECT_EQ(parts.hub->Retention()->GetCountDay(), 1);
}

TEST_F(ServicesControllerTest, ASecondAwakeStartsNoSecondTickOrTimeLoop) {
  ServicesSceneParts second;
  // Built by hand because Run gives its runner a single scene.
  runner = std::make_unique<Runner>();
  runner->SetBuildList({{"first", ServicesScene(journal, parts, {})},
                        {"second", ServicesScene(journal, second, SceneOnly())}});
  runner->LoadScene(0);
  ServicesController* hub = parts.hub;
  // Lets the first tick and time loops get going; the probe is not recording yet, so the first
  // time result is not counted below.
  runner->StepSeconds(2.0);
  runner->world().LoadScene(1); // the new scene's event controller wakes the persistent hub again
  runner->Step();
  ASSERT_TRUE(second.probe);
  EXPECT_EQ(Controllers::Get<ServicesController>(), hub);
  // Only the probe is replaced: events are now heard in the new scene, while parts.hub still names
  // the persistent hub for the sender check.
  parts.probe = second.probe;
  RecordEvents();
  runner->StepSeconds(120.0);
  // With 1/60 s frames, one extra frame per wait would leave about 118 ticks in 120 s. A second
  // loop would roughly double that, far above the upper bound.
  const int ticks = Count("Service.COUNT_ONE_SEC from hub"); // each wait starts at the frame the last ended
  EXPECT_GE(ticks, 110);
  EXPECT_LE(ticks, 120);
  EXPECT_EQ(Count("Service.UPDATE_TIME_SERVER"), 2); // once per 60 s, as before
}

TEST_F(ServicesControllerTest, ReadinessEventsAreRaisedOnceNotAgainInTheNextScene) {
  Engine::AppEventsSdk::Instance().Init({});
  sdks.CompleteAppEvents(); // the set-up answers at once, so its event waits for the start handler
  ServicesSceneParts second;
  runner = std::make_unique<Runner>();
  runner->SetBuildList({{"first", ServicesScene(journal, parts, {})},
                        {"second", ServicesScene(journal, second, SceneOnly())}});
  runner->LoadScene(0);
  runner->Step();
  runner->world().LoadScene(1); // the new scene's event controller starts the persistent hub again
  // Enough frames for the start handler to run again and, if the queue had been kept, to raise the
  // event a second time.
  runner->StepFrames(3);
  ASSERT_TRUE(second.probe);
  // Each scene's probe journals what it hears.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "probe:event:Service.FACEBOOK_LOADED"), 1);
}

TEST_F(ServicesControllerTest, TheTickComesEverySecondOfRealTimeFromTheAwakeHandler) {
  Run();
  RecordEvents();
  // On scaled time one second would now take four real ones, so a tick just after 1.0 s proves
  // that real time is used.
  Time::SetTimeScale(0.25f);
  runner->StepSeconds(0.99, 0.01);
  EXPECT_EQ(Count("Service.COUNT_ONE_SEC from hub"), 0);
  runner->StepSeconds(0.02, 0.01);
  EXPECT_EQ(Count("Service.COUNT_ONE_SEC from hub"), 1);
  // Brings the total to 4.01 s, just past the fourth tick.
  runner->StepSeconds(3.0, 0.01);
  EXPECT_EQ(Count("Service.COUNT_ONE_SEC from hub"), 4);
  EXPECT_EQ(Count("Service.UPDATE_TIME_SERVER"), 1); // the offline result, one frame after the awake
}

TEST_F(ServicesControllerTest, AHubWithoutAConfigSaysSoOnceAndStartsNothing) {
  Engine::ScopedLogCapture cap;
  // Cleared before the awake handler runs, which is when the hub looks for it.
  Run(WithHub([](ServicesController& hub) { hub.config.reset(); }));
  RecordEvents();
  runner->StepFrames(130); // two seconds: no tick, no time request
  // Comparing the whole list also proves that the error is logged once, not again each frame.
  EXPECT_EQ(cap->Texts(LogType::Error),
            std::vector<std::string>{"ServicesController: config is not set (a ServicesConfig must be given before "
                                     "the hub wakes); no service is started"});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(parts.hub->Ads(), nullptr);
  EXPECT_EQ(parts.hub->ABTest(), nullptr);
  // Asking for ads refuses safely: each request ends with one of its callbacks.
  int closed = 0;
  parts.hub->ShowFullAds([&] { ++closed; }, nullptr, nullptr);
  parts.hub->ShowFullAdsWithTime(0, [&] { ++closed; }, nullptr);
  // Both callbacks raise the same counter, so a total of 3 means that exactly one of them ran
  // here, after one from each call above.
  parts.hub->ShowRewardAds([&] { ++closed; }, [&] { ++closed; }, false);
  EXPECT_EQ(closed, 3);
  EXPECT_FALSE(parts.hub->IsConfigNoAds());
}

} // namespace
