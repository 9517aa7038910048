// The time server module against loopback peers: a served Unix time kept as
// UTC and local time, bad replies and failures per check mode, the time limit
// freeing the module for the next request, requests dropped while one is in
// flight, the device fallbacks and the automatic refresh interval.
// vexa-test: timeout=120
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "Engine/Http/Http.h"
#include "Engine/Platform/WallClock.h"
#include "Services/Data/JsonSerializerModule.h"
#include "Services/Time/TimeServerModule.h"
#include "support/LoopbackServer.h"
#include "support/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Engine;
using Vexa::TimeCheckType;
using Vexa::TimeServerModule;
using VexaTest::LoopbackPort;
using VexaTest::LoopbackReply;
using VexaTest::LoopbackRequest;
using VexaTest::LoopbackServer;

namespace {

// Runs the time server module against a local HTTP server, with the device clock frozen at a date
// in 2031, far from the served date in 2020, so each result shows which source it came from. The
// module runs its requests on a host component in a loaded scene, so they advance only while the
// runner steps. Tests set the check mode, change the reply or the address, and call Request, which
// steps until the callback reports. Requests that are meant to be dropped or cut off go to the
// module directly.
struct Host : ComponentOf<Host> {};

const DateTime kDeviceUtc(*DateTime::FromCivil({2031, 1, 2, 3, 4, 5}, DateTimeKind::Utc));

class TimeServerTest : public ::testing::Test {
protected:
  void SetUp() override {
    VexaTest::InstallSettings();
    WallClock::Use(std::make_shared<ManualClockSource>(kDeviceUtc));
    // The handler reads the reply member at each request, so a test changes what is served by
    // assigning to it.
    server.Get("/helper/get_time_utc", [this](const LoopbackRequest&) {
      ++hits;
      return reply;
    });
    ASSERT_TRUE(server.Start());
    runner.SetBuildList({{"scene", [this](Scene&) { host = GameObject::Create("Hub")->AddComponent<Host>(); }}});
    runner.LoadScene(0);
    // Built only after the scene load, because the scene's builder is what sets host.
    module.emplace(host, std::make_shared<Vexa::JsonSerializerModule>());
    module->SetServerURL(server.Url("/helper/get_time_utc"));
  }
  void TearDown() override {
    Http::Shutdown();
    WallClock::Use(nullptr);
  }

  // One request; the result reported, or nullopt when none came in time.
  std::optional<bool> Request() {
    // Stays empty if no callback comes, and an empty optional equals neither true nor false, so a
    // dropped request fails either comparison.
    std::optional<bool> result;
    module->RequestTimeNow([&](bool r) { result = r; });
    VexaTest::StepUntil(runner, [&] { return result.has_value(); });
    return result;
  }

  LoopbackServer server;
  LoopbackReply reply{200, "1600000000"};
  int hits = 0;
  Runner runner;
  Host* host = nullptr;
  // Optional because it needs the host, and declared last so that it is destroyed before the
  // runner and the server.
  std::optional<TimeServerModule> module;
};

TEST_F(TimeServerTest, ServedSecondsBecomeUtcAndLocalTime) {
  ScopedLogCapture capture;
  module->SetCheckType(TimeCheckType::AllOnline);
  // The second body shows that surrounding white space and a plus sign are accepted around the
  // same number.
  for (const char* body : {"1600000000", " +1600000000\n"}) {
    reply.body = body;
    EXPECT_EQ(Request(), true) << body;
    EXPECT_TRUE(module->IsHaveTimeNow());
    const DateTime utc = module->GetTimeNow();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.Civil(), (CivilDateTime{2020, 9, 13, 12, 26, 40}));
    const DateTime local = module->GetTimeNowToLocal();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.OffsetMinutes(), 120); // summer time of the test zone
    EXPECT_EQ(local.Civil(), (CivilDateTime{2020, 9, 13, 14, 26, 40}));
  }
  EXPECT_TRUE(capture->Contains("TimeServer: 1600000000"));
  EXPECT_TRUE(capture->Contains("Time Server now:09/13/2020 12:26:40"));
  EXPECT_TRUE(capture->Contains("Time Server to Local now:09/13/2020 14:26:40"));
  EXPECT_TRUE(capture->ContainsSubstring("time run:"));
}

TEST_F(TimeServerTest, TheReplyIsLoggedOnOneLineWithItsControlCharactersEscaped) {
  ScopedLogCapture capture;
  module->SetCheckType(TimeCheckType::AllOnline);
  // Holds an escape sequence, a bell and a line break that would start a fake log entry. Each
  // control byte must appear as a two-digit hex escape: \a is byte 7 and becomes \x07.
  reply.body = "x\x1b[31m\a\r\n[Error] forged";
  EXPECT_EQ(Request(), false);
  EXPECT_TRUE(capture->Contains(R"(TimeServer: x\x1b[31m\x07\x0d\x0a[Error] forged)"));
  // Covers the captured log as a whole: a raw line break in one entry would fail it.
  EXPECT_FALSE(capture->ContainsSubstring("\n"));
}

TEST_F(TimeServerTest, BadRepliesAndFailuresAreFailuresOnlineAndSuccessInMix) {
  LoopbackPort refusing(LoopbackPort::Kind::Refusing);
  struct Case {
    const char* what;
    int status;
    const char* body;
    bool refused;
    // Matched as a substring; for a refused connection only the fixed prefix is given, because the
    // reason after it can vary.
    const char* line;
  };
  // The two large numbers fail for different reasons: 999999999999999 fits in 64 bits but lies
  // some 31 million years ahead, while the 20-digit one does not fit at all. The server error
  // carries a valid time, which must be ignored because of its status.
  const Case cases[] = {
      {"JSON object", 200, R"({"time":1600000000})", false, "error to long"},
      {"beyond the calendar", 200, "999999999999999", false, "error to long"},
      {"beyond 64 bits", 200, "99999999999999999999", false, "error to long"},
      {"empty", 200, "", false, "error to long"},
      {"server error", 500, "1600000000", false, "Error get time server: HTTP error 500"},
      {"refused", 200, "", true, "Error get time server: "},
  };
  for (const TimeCheckType mode : {TimeCheckType::AllOnline, TimeCheckType::Mix}) {
    module->SetCheckType(mode);
    for (const Case& c : cases) {
      ScopedLogCapture capture;
      reply = {c.status, c.body};
      module->SetServerURL(c.refused ? refusing.Url("/helper/get_time_utc")
                                     : server.Url("/helper/get_time_utc"));
      // In Mix mode the callback reports true although no server time was obtained. Callers that
      // need to know must ask IsHaveTimeNow, which stays false here while both getters return the
      // device clock.
      EXPECT_EQ(Request(), mode == TimeCheckType::Mix) << c.what;
      EXPECT_TRUE(capture->ContainsSubstring(c.line)) << c.what;
      EXPECT_FALSE(module->IsHaveTimeNow()) << c.what;
      EXPECT_EQ(module->GetTimeNow(), WallClock::UtcNow()) << c.what;
      EXPECT_EQ(module->GetTimeNowToLocal(), WallClock::LocalNow()) << c.what;
    }
  }
}

TEST_F(TimeServerTest, ASilentServerFailsAtTheTimeLimitAndTheNextRequestGoesOut) {
  // The module already exists at this point, so the limit must be picked up from the settings
  // later than its construction.
  VexaTest::InstallSettings({{"http.timeout_s", "0.3"}});
  LoopbackPort silent(LoopbackPort::Kind::Silent);
  ScopedLogCapture capture;
  module->SetCheckType(TimeCheckType::AllOnline);
  module->SetServerURL(silent.Url("/helper/get_time_utc"));
  EXPECT_EQ(Request(), false);
  EXPECT_TRUE(capture->ContainsSubstring("Error get time server: "));

  module->SetServerURL(server.Url("/helper/get_time_utc"));
  // Proves that the timed-out request released the module; had it still counted as in flight, this
  // one would be dropped without a callback.
  EXPECT_EQ(Request(), true);
  EXPECT_EQ(hits, 1);
}

TEST_F(TimeServerTest, RequestsWhileOneIsInFlightAreDropped) {
  module->SetCheckType(TimeCheckType::AllOnline);
  int outer = 0, dropped = 0, nested = 0;
  // The module frees itself only after the callback returns, so a request made inside it is
  // dropped as well.
  module->RequestTimeNow([&](bool) {
    ++outer;
    module->RequestTimeNow([&](bool) { ++nested; }); // still in flight here
  });
  // A dropped request is not reported as false: its callback is not called at all.
  module->RequestTimeNow([&](bool) { ++dropped; });
  VexaTest::StepUntil(runner, [&] { return outer > 0; });
  // Extra frames give a wrongly queued request time to go out and raise a counter.
  runner.StepFrames(5);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(nested, 0);
  EXPECT_EQ(hits, 1);
}

TEST_F(TimeServerTest, ARequestEndedByDeactivatingItsRunnerDoesNotBlockTheNext) {
  LoopbackPort silent(LoopbackPort::Kind::Silent);
  module->SetCheckType(TimeCheckType::AllOnline);
  module->SetServerURL(silent.Url("/helper/get_time_utc"));
  bool first = false;
  module->RequestTimeNow([&](bool) { first = true; });
  // Gets the request under way before its host is switched off.
  runner.Step();
  host->gameObject().SetActive(false); // ends the routine with the request
  host->gameObject().SetActive(true);
  module->SetServerURL(server.Url("/helper/get_time_utc"));
  // The ended routine never reached its callback, so the in-flight mark must be cleared some other
  // way for this request to be sent.
  EXPECT_EQ(Request(), true);
  EXPECT_FALSE(first);
}

TEST_F(TimeServerTest, OfflineSendsNothingAndReadsTheDeviceClockInUtcAndLocalTime) {
  module->SetCheckType(TimeCheckType::AllOffline);
  bool result = false;
  // True means only that a usable time exists; IsHaveTimeNow still reports that no server time is
  // held.
  module->RequestTimeNow([&](bool r) { result = r; });
  EXPECT_TRUE(result); // synchronously
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(module->IsHaveTimeNow());
  EXPECT_EQ(module->GetTimeNow(), kDeviceUtc);
  EXPECT_EQ(module->GetTimeNow().Kind(), DateTimeKind::Utc);
  // January falls outside summer time, so the offset is 60 minutes: 03:04:05 UTC reads as
  // 04:04:05.
  EXPECT_EQ(module->GetTimeNowToLocal().Civil(), (CivilDateTime{2031, 1, 2, 4, 4, 5}));
}

TEST_F(TimeServerTest, AutomaticRefreshStartsNextFrameThenEveryIntervalFromThePreviousStart) {
  module->SetCheckType(TimeCheckType::AllOffline);
  std::vector<float> at;
  module->RequestTimeAuto(60, [&](bool) { at.push_back(Time::realtimeSinceStartup()); });
  // Even offline, where a single request answers at once, the automatic one waits for a frame.
  EXPECT_TRUE(at.empty());
  runner.Step(0.5);
  runner.Step(0.5);
  ASSERT_EQ(at.size(), 1u);
  // Counted from the call, the first request starts at 0.5 s and the clock now stands at 60.0 s,
  // short of the next start at 60.5 s. The following second passes it, and the last 60 s reach the
  // third at 120.5 s.
  runner.StepSeconds(59.0, 0.5);
  EXPECT_EQ(at.size(), 1u);
  runner.StepSeconds(1.0, 0.5);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[1] - at[0], 60.0f, 1e-3f);
  runner.StepSeconds(60.0, 0.5);
  EXPECT_EQ(at.size(), 3u);
}

} // namespace
