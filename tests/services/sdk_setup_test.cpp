// The SDK set-up modules and the fixed substitutes: the app-events set-up's
// states, refused calls, failure and retry, its callback reaching the main
// thread in the next drain after the SDK's thread completes; the failing
// set-up, the fixed-user login and the logging native dialogs.
// vexa-test: labels=threads
#include "Engine/Core/Log.h"
#include "Engine/Sdk/AppEventsSdk.h"
#include "Engine/Threading/MainThreadDispatcher.h"
#include "Services/Login/LoginMock.h"
#include "Services/Sdk/LoggingNativeMock.h"
#include "Services/Sdk/SetUpFacebookModule.h"
#include "Services/Sdk/SetUpSdkMock.h"
#include "support/SdkHarness.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

using namespace Vexa;

namespace {

// Each test drives the SDK's completion and the dispatcher's drain by hand, so it can look at the
// module's state between the two.
class SetUpFacebook : public ::testing::Test {
protected:
  SetUpFacebook() { dispatcher.Init(); }
  // Runs callbacks still queued while the members they write to are alive; left in the dispatcher,
  // they would point at a destroyed fixture.
  ~SetUpFacebook() override { dispatcher.Drain(); }

  // Keeps the answer and the thread it came on. Callbacks are expected on the test's own thread,
  // which is why the vectors have no lock.
  std::function<void(bool)> Recorder() {
    return [this](bool ok) {
      results.push_back(ok);
      threads.push_back(std::this_thread::get_id());
    };
  }

  Engine::ScopedLogCapture cap;
  VexaTest::ScopedSdks sdks;
  Engine::MainThreadDispatcher& dispatcher = Engine::MainThreadDispatcher::Instance();
  SetUpFacebookModule module;
  std::vector<bool> results;
  std::vector<std::thread::id> threads;
};

TEST_F(SetUpFacebook, CompletionOnTheSdkThreadReachesTheCallbackInTheNextDrain) {
  module.Init(Recorder());
  EXPECT_EQ(module.GetState(), SdkState::Initializing);
  // Uses the same recorder as the first call, so a wrongly accepted second call would show up as
  // an extra entry in results.
  module.Init(Recorder()); // while initialising: refused, never called back
  EXPECT_TRUE(cap->Contains("Call Init Facebook while initializing"));

  // The state, the log line and the activation are already in place when this returns; only the
  // caller's callback is left for the drain.
  sdks.CompleteAppEvents();
  EXPECT_EQ(module.GetState(), SdkState::Initialized);
  EXPECT_TRUE(module.IsReady());
  EXPECT_TRUE(cap->Contains("Facebook init done"));
  EXPECT_EQ(Engine::AppEventsSdk::Instance().ActivationCount(), 1);
  EXPECT_TRUE(results.empty()); // waits for the main thread's drain
  dispatcher.Drain();
  EXPECT_EQ(results, std::vector<bool>{true});
  // Drain was called here, so the callback must have run on this thread and not on the one that
  // completed the SDK.
  EXPECT_EQ(threads.at(0), std::this_thread::get_id());

  module.Init(Recorder());
  EXPECT_TRUE(cap->Contains("Call Init Facebook but initialized"));
  // Gives a wrongly queued callback its chance to run before the count is checked.
  dispatcher.Drain();
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(SetUpFacebook, FailureGoesBackToNotInitAndALaterInitStartsOver) {
  // Must come before Init, as it decides how the pending completion will end.
  sdks.HoldAppEvents(/*fails=*/true);
  module.Init(Recorder());
  sdks.CompleteAppEvents();
  // A failed set-up returns to NotInit rather than staying in a failed state, which is what lets
  // the later Init be accepted.
  EXPECT_EQ(module.GetState(), SdkState::NotInit);
  EXPECT_EQ(cap->Texts(Engine::LogType::Error), std::vector<std::string>{"Facebook init fail"});
  dispatcher.Drain();
  EXPECT_EQ(results, std::vector<bool>{false});

  sdks.HoldAppEvents(false);
  module.Init(Recorder());
  EXPECT_EQ(module.GetState(), SdkState::Initializing);
  sdks.CompleteAppEvents();
  dispatcher.Drain();
  // The first answer is still there, so each accepted Init reported exactly once and in order.
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(SetUpFacebook, AnSdkAlreadyInitialisedAnswersAtOnceOnTheMainThread) {
  // Initialises the SDK directly, without the module, and completes it before the module is asked.
  Engine::AppEventsSdk::Instance().Init({});
  sdks.CompleteAppEvents();
  module.Init(Recorder());
  EXPECT_EQ(module.GetState(), SdkState::Initialized);
  // No drain has happened, so the callback ran inside Init itself.
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(Engine::AppEventsSdk::Instance().ActivationCount(), 1);
}

TEST_F(SetUpFacebook, ACompletionAfterTheModuleIsGoneIsHarmless) {
  // The recorder captures the fixture and not the module, so it stays valid after the reset below.
  // The completion must still deliver its answer without touching the destroyed module.
  auto shortLived = std::make_unique<SetUpFacebookModule>();
  shortLived->Init(Recorder());
  shortLived.reset();
  sdks.CompleteAppEvents();
  dispatcher.Drain();
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST(SdkSubstitutes, FailingSetUpLoginAndNativeDialogs) {
  Engine::ScopedLogCapture cap;
  SetUpSdkMock setUp;
  std::optional<bool> reported;
  setUp.Init([&](bool ok) { reported = ok; });
  EXPECT_EQ(reported, false); // synchronously
  EXPECT_EQ(setUp.GetState(), SdkState::FailInit);
  EXPECT_FALSE(setUp.IsReady());

  LoginMock login;
  std::vector<bool> answers;
  auto record = [&](bool ok) { answers.push_back(ok); };
  login.Login("anyone", record, false);
  login.IsHaveServerName(record);
  login.SubmitName("x", record);
  // One answer per call, in call order: the login succeeds, there is no server name yet, and the
  // submitted name is accepted.
  EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(login.GetUserId(), "Cheater");
  EXPECT_EQ(login.GetUserName(), "Cheater");
  login.Login("anyone", nullptr, false); // a required callback missing: one assertion line, no crash
  EXPECT_EQ(cap->Texts(Engine::LogType::Assert).size(), 1u);

  IOSNativeMock native;
  int confirms = 0;
  // A yes adds 1 and a no adds 100, so a total of 1 proves exactly one call with yes; two calls
  // would give 2, 101 or 200.
  native.ShowConfirm("Quit", "Sure?", [&](bool ok) { confirms += ok ? 1 : 100; }, "Yes", "No");
  native.SendMail("Bug", "Text", "dev@example.com");
  EXPECT_EQ(confirms, 1);
  // Compares the whole log: each dialog writes its name and then its title and text. Button labels
  // and the mail address do not appear.
  const auto lines = cap->Texts(Engine::LogType::Log);
  EXPECT_EQ(lines, (std::vector<std::string>{"ShowConfirm", "Quit : Sure?", "SendMail", "Bug : Text"}));
}

} // namespace
