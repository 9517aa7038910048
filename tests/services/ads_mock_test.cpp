// The shared ad results, the network-free ads module, and ad callbacks handed
// to the main thread: at once there, in the next drain from another thread.
// vexa-test: labels=threads
#include "Engine/Platform/Application.h"
#include "Engine/Threading/MainThreadDispatcher.h"
#include "Services/Ads/AdsMock.h"
#include "Services/Ads/AdsStateData.h"

#include "Engine/Platform/Screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using namespace Vexa;

namespace {

// A row pairs one shared result with the fields it must hold. It points at the shared object
// instead of copying it, so the test reads the constants themselves.
struct Expected {
  const AdsEventArgs* result;
  bool isSuccess;
  const char* message;
  bool isSkip;
};

TEST(AdsEventArgs, SharedResults) {
  const Expected table[] = {
      {&AdsEventArgs::FAIL, false, "", true},          {&AdsEventArgs::FAIL_NO_ID, false, "Empty ads ID", true},
      {&AdsEventArgs::FAIL_NOT_LOADED, false, "Ads not loaded", true}, {&AdsEventArgs::DONE, true, "", true},
      {&AdsEventArgs::DONE_SKIP, true, "", true},      {&AdsEventArgs::DONE_NO_SKIP, true, "", false},
  };
  for (const Expected& e : table) {
    EXPECT_EQ(e.result->isSuccess, e.isSuccess) << e.message;
    EXPECT_EQ(e.result->message, e.message);
    EXPECT_EQ(e.result->isSkip, e.isSkip) << e.message;
  }
  EXPECT_TRUE(AdsEventArgs(false, "x").isSkip); // the two-argument form skips
}

class AdsMockTest : public ::testing::Test {
protected:
  // Init runs on the thread that builds the fixture, which also runs the test body, so the tests
  // can count on being on the main thread.
  AdsMockTest() { dispatcher.Init(); }
  ~AdsMockTest() override {
    // The dispatcher is one instance shared by the tests, so whatever is still queued is run here
    // and not left for the next one.
    dispatcher.Drain();
    Engine::Application::Reset();
  }
  Engine::MainThreadDispatcher& dispatcher = Engine::MainThreadDispatcher::Instance();
};

TEST_F(AdsMockTest, LoadFollowsTheTestFlagAndShowAlwaysEarnsTheReward) {
  for (bool loaded : {false, true}) {
    AdsMock ads(loaded);
    // An empty optional means the callback never ran, which differs from a callback that ran with
    // isSuccess false, as Load gives when loaded is false.
    std::optional<AdsEventArgs> load, show;
    ads.Load(AdsEnum::REWARD, [&](const AdsEventArgs& r) { load = r; });
    ads.Show(AdsEnum::INTERSTITIAL, [&](const AdsEventArgs& r) { show = r; });
    ASSERT_TRUE(load && show); // on the main thread: at once
    EXPECT_EQ(load->isSuccess, loaded);
    EXPECT_TRUE(show->isSuccess);
    EXPECT_FALSE(show->isSkip);
    EXPECT_EQ(ads.IsLoaded(AdsEnum::BANNER_TOP), loaded);
    ads.Load(AdsEnum::REWARD, nullptr); // a missing callback is skipped
  }
  // No test step drained the queue, so zero shows that the callbacks ran directly.
  EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

TEST_F(AdsMockTest, BannerHeightIsFiftyPointsInPixels) {
  AdsMock ads(false);
  // The height is 50 * dpi / 160: 320 gives 100, 160 gives 50 and 0 gives 0. The first element
  // spells out std::pair so that the type of the braced ones can be deduced.
  for (auto [dpi, height] : {std::pair{320.0f, 100.0f}, {160.0f, 50.0f}, {0.0f, 0.0f}}) {
    Engine::Screen::SetDpi(dpi);
    EXPECT_FLOAT_EQ(ads.GetBannerHeight(), height) << dpi;
  }
  Engine::Screen::Reset();
}

TEST_F(AdsMockTest, ResultsFromAnotherThreadArriveInTheNextDrain) {
  AdsMock ads(true);
  std::thread::id ranOn;
  int calls = 0;
  std::thread network([&] {
    ads.Show(AdsEnum::REWARD, [&](const AdsEventArgs&) {
      ranOn = std::this_thread::get_id();
      ++calls;
    });
    AdsStateData::SafeInvoke([&] { ++calls; });
  });
  // The join ends every use of the captured locals by the other thread. The plain int is enough
  // because both increments happen inside Drain on this thread.
  network.join();
  EXPECT_EQ(calls, 0);
  dispatcher.Drain();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

} // namespace
