// The hub's ad policy against a scripted ads module: how reward ads end, the
// editor paths, the full-screen cooldown in real time, the 50th and 15th
// milestones, the full-screen fallback (and its no-ads refusal), the banner
// switches and their saving, the banner height, the click event, the
// decision log's answers, and the preloading loop of AdsController.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Application.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Framework/EventController.h"
#include "Framework/EventList.h"
#include "Services/Ads/AdsController.h"
#include "Services/Ads/AdsMock.h"
#include "Services/Ads/AdsStateData.h"
#include "Services/ServicesController.h"
#include "support/HubFixture.h"

#include "Engine/Platform/Screen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Vexa;

namespace {

// An ads module whose answers the test sets; it records every call.
class ScriptedAds final : public IAdsService {
public:
  // This text is what the decision log prints after "shown:".
  std::string GetInfo(AdsEnum) override { return "ScriptedAds"; }
  bool IsAcceptGDPR() override { return true; }
  void Load(AdsEnum kind, AdsCallback cb) override {
    // Recorded before the callback runs, so calls made from inside the callback come later in the
    // list.
    calls.push_back("load " + Name(kind));
    AdsStateData::SafeInvoke(std::move(cb), AdsEventArgs::DONE);
  }
  void Show(AdsEnum kind, AdsCallback cb) override {
    calls.push_back("show " + Name(kind));
    // One result serves all kinds, so a test that changes it changes reward and full-screen ads
    // together.
    AdsStateData::SafeInvoke(std::move(cb), showResult);
  }
  void SetOnClick(AdsEnum, std::function<void()> cb) override { onClick = std::move(cb); }
  // A kind missing from the map, such as a banner, is added as false and so counts as not loaded.
  bool IsLoaded(AdsEnum kind) override { return loaded[kind]; }
  void Hide(AdsEnum kind) override { calls.push_back("hide " + Name(kind)); }
  double GetEcpm(AdsEnum) override { return 0; }
  float GetBannerHeight() override { return bannerHeight; }

  static std::string Name(AdsEnum kind) {
    // Indexed by the enum's number, so the order must match the values of AdsEnum.
    static const char* names[] = {"top", "bottom", "full", "reward"};
    return names[static_cast<int>(kind)];
  }

  std::map<AdsEnum, bool> loaded{{AdsEnum::INTERSTITIAL, true}, {AdsEnum::REWARD, true}};
  // By default a shown ad counts as watched to the end, which is the one result that earns a
  // reward.
  AdsEventArgs showResult = AdsEventArgs::DONE_NO_SKIP;
  float bannerHeight = 50;
  std::function<void()> onClick;
  std::vector<std::string> calls;
};

class AdPolicy : public VexaTest::HubFixture {
protected:
  // A device-mode hub with the logging analytics sink and the scripted module.
  void RunDevice(const std::function<void(ServicesConfig&)>& edit = {}) {
    Run(false, [&](ServicesConfig& c) {
      c.IsTestNoAnalytic = true;
      // Runs after the default above, so a test's edit can override it.
      if (edit) edit(c);
    });
    // Has to follow Run: start-up installs a module of its own, which this replaces.
    hub().SetAdsModule(ads);
  }

  // What the callbacks of the last request did.
  std::vector<std::string> ran;
  // The returned callback keeps its own copy of the name, so it can outlive this call; the order
  // of `ran` is the order in which callbacks fired.
  std::function<void()> Note(std::string what) {
    return [this, what] { ran.push_back(what); };
  }
  // The analytics events pushed so far, in order.
  std::vector<std::string> Pushed() const {
    // The prefix with its space is 18 characters long, so for "AnalyticMockEvent inter_50: {...}"
    // the colon is at 26 and the name is the 8 characters from 18. The space also leaves out the
    // SetUserProperty lines.
    std::vector<std::string> names;
    for (const std::string& line : cap->Texts(Engine::LogType::Log))
      if (line.rfind("AnalyticMockEvent ", 0) == 0) names.push_back(line.substr(18, line.find(':') - 18));
    return names;
  }

  std::shared_ptr<ScriptedAds> ads = std::make_shared<ScriptedAds>();
};

TEST_F(AdPolicy, RewardAdEndsInRewardOnlyWithDoneNoSkip) {
  RunDevice();
  struct Case {
    AdsEventArgs result;
    const char* callback;
    bool counted;
  };
  // Being counted and being rewarded are separate: DONE and DONE_SKIP count as shown ads but end
  // in "skip", and FAIL does neither.
  const Case cases[] = {{AdsEventArgs::DONE_NO_SKIP, "close", true},
                        {AdsEventArgs::DONE, "skip", true},
                        {AdsEventArgs::DONE_SKIP, "skip", true},
                        {AdsEventArgs::FAIL, "skip", false}};
  int shown = 0;
  for (const Case& c : cases) {
    ads->showResult = c.result;
    ran.clear();
    hub().ShowRewardAds(Note("close"), Note("skip"), false);
    EXPECT_EQ(ran, std::vector<std::string>{c.callback}) << c.callback;
    // The hub keeps its count across the cases, so the expected total runs 1, 2, 3, 3.
    shown += c.counted;
    EXPECT_EQ(hub().EventCount()->GetCount("show_reward_ad"), shown);
  }
  EXPECT_TRUE(cap->Contains("Show reward ads"));
  EXPECT_EQ(hub().lastFullAdsTime, -1); // no cooldown without isResetInterCD
}

TEST_F(AdPolicy, EditorGrantsWithoutAnAdAndUsesTheEditorMock) {
  for (bool editorLoaded : {false, true}) {
    Run(true, [&](ServicesConfig& c) { c.IsEditorAdsLoaded = editorLoaded; });
    EXPECT_NE(dynamic_cast<AdsMock*>(hub().Ads().get()), nullptr);
    EXPECT_EQ(hub().IsCanShowFullAds(), editorLoaded);
    // The answer is false for both settings, yet the reward request below is granted, so the
    // editor does not depend on a loaded ad.
    EXPECT_FALSE(hub().IsRewardLoaded()); // the editor's own answer
    // Put in after start-up so that the empty call list below proves the editor never reaches the
    // module.
    hub().SetAdsModule(ads);
    ran.clear();
    hub().ShowFullAds(Note("close"), Note("canShow"), Note("cantShow"));
    hub().ShowRewardAds(Note("close"), Note("skip"), true);
    // In the editor a full-screen request runs its close callback alone, with neither canShow nor
    // cantShow.
    EXPECT_EQ(ran, (std::vector<std::string>{"close", "close"}));
    EXPECT_TRUE(ads->calls.empty());
  }
}

TEST_F(AdPolicy, FullScreenCooldownInRealTime) {
  RunDevice();
  ads->loaded[AdsEnum::INTERSTITIAL] = false;
  EXPECT_FALSE(hub().IsCanShowFullAdsWithTime(30)); // no ad yet: IsCanShowFullAds()
  ads->loaded[AdsEnum::INTERSTITIAL] = true;
  // No ad has been shown yet, so there is no cooldown and a loaded ad is enough.
  EXPECT_TRUE(hub().IsCanShowFullAdsWithTime(30));

  hub().ShowFullAds(Note("close"), Note("canShow"), Note("cantShow"));
  EXPECT_EQ(ran, (std::vector<std::string>{"canShow", "close"}));
  runner->StepSeconds(10);
  EXPECT_FALSE(hub().IsCanShowFullAdsWithTime(30));
  ran.clear();
  EXPECT_FALSE(hub().ShowFullAdsWithTime(30, Note("close"), Note("canShow"))); // still cooling down
  // A refused request still runs its close callback, so a caller that continues from there is not
  // left waiting.
  EXPECT_EQ(ran, std::vector<std::string>{"close"});
  // 10 + 20.1 = 30.1 seconds have now passed since the ad, just over the 30 asked for.
  runner->StepSeconds(20.1);
  EXPECT_TRUE(hub().IsCanShowFullAdsWithTime(30));

  // A watched reward ad restarts the cooldown only when asked to.
  hub().ShowRewardAds(nullptr, nullptr, false);
  // The last full-screen ad still sets the clock; had the reward ad restarted it, this would be
  // false.
  EXPECT_TRUE(hub().IsCanShowFullAdsWithTime(30));
  hub().ShowRewardAds(nullptr, nullptr, true);
  // The limit is now 5 s and not 30, yet it refuses, because the reward ad has just restarted the
  // clock.
  EXPECT_FALSE(hub().IsCanShowFullAdsWithTime(5));
  runner->StepSeconds(5.1);
  EXPECT_TRUE(hub().IsCanShowFullAdsWithTime(5));
}

TEST_F(AdPolicy, ShowFullAdsWithTimePassesTheRequestOnEvenWhenTheShowFails) {
  RunDevice();
  ads->loaded[AdsEnum::INTERSTITIAL] = false;
  ads->showResult = AdsEventArgs::FAIL_NOT_LOADED;
  // True means that the request was passed on, not that an ad appeared: the module is asked even
  // though nothing is loaded.
  EXPECT_TRUE(hub().ShowFullAdsWithTime(30, Note("close"), Note("canShow")));
  EXPECT_EQ(ran, std::vector<std::string>{"close"});
  EXPECT_EQ(ads->calls, std::vector<std::string>{"show full"});
  // A failed show neither starts the cooldown nor counts, so the next request is not held back by
  // it.
  EXPECT_EQ(hub().lastFullAdsTime, -1);
  EXPECT_EQ(hub().EventCount()->GetCount("show_full_ad"), 0);

  ran.clear();
  hub().m_ServiceData->isNoAds = true;
  EXPECT_FALSE(hub().ShowFullAdsWithTime(30, Note("close"), Note("canShow")));
  hub().ShowFullAds(Note("close"), Note("canShow"), Note("cantShow"));
  // Under no-ads both ways of asking run close and nothing else, not even cantShow.
  EXPECT_EQ(ran, (std::vector<std::string>{"close", "close"}));
  EXPECT_EQ(ads->calls.size(), 1u);
}

TEST_F(AdPolicy, MilestonesOnTheFiftiethFullScreenAndFifteenthRewardAd) {
  RunDevice();
  // Sets the stored counter directly, so the three shows below are the 49th, 50th and 51st.
  hub().DataNormal()->SetInt("EventCount.show_full_ad", 48);
  // The two reward ads below are then the 15th and 16th.
  hub().DataNormal()->SetInt("EventCount.show_reward_ad", 14);
  for (int i = 0; i < 3; ++i)
    hub().ShowFullAds(nullptr, nullptr, nullptr);
  hub().ShowRewardAds(nullptr, nullptr, false);
  hub().ShowRewardAds(nullptr, nullptr, false);
  // Each milestone follows the event of the very ad that reaches it and is not repeated by the
  // next one.
  EXPECT_EQ(Pushed(), (std::vector<std::string>{"show_full_ad", "show_full_ad", "inter_50", "show_full_ad",
                                                "show_reward_ad", "reward_15", "show_reward_ad"}));
  // The milestone has a counter of its own, so it reports 1 and not 50.
  EXPECT_TRUE(cap->ContainsSubstring(R"(AnalyticMockEvent inter_50: {"count":1,)"));
}

TEST_F(AdPolicy, FullScreenFallbackForAMissingRewardAd) {
  RunDevice();
  ads->loaded[AdsEnum::REWARD] = false;
  hub().ShowRewardAds(Note("close"), Note("skip"), false);
  EXPECT_EQ(ran, std::vector<std::string>{"skip"}); // no fallback configured

  hub().m_ServiceData->isInterFallbackForReward = true;
  struct Case {
    AdsEventArgs result;
    bool noAds;
    const char* callback;
  };
  // DONE ends in "close" here, although a real reward ad with that result ends in "skip": the
  // fallback has to be shown, not watched to the end. Under no-ads the fallback is refused, so
  // there is no reward.
  for (const Case& c : {Case{AdsEventArgs::DONE, false, "close"}, Case{AdsEventArgs::FAIL, false, "skip"},
                        Case{AdsEventArgs::DONE, true, "skip"}}) {
    ads->showResult = c.result;
    hub().m_ServiceData->isNoAds = c.noAds;
    ran.clear();
    hub().ShowRewardAds(Note("close"), Note("skip"), false);
    EXPECT_EQ(ran, std::vector<std::string>{c.callback}) << c.callback << " no-ads " << c.noAds;
  }
  // Of the three cases just the first showed an ad, and it counts as a full-screen ad, not as a
  // reward ad.
  EXPECT_EQ(Pushed(), std::vector<std::string>{"show_full_ad"});

  // No-ads for rewards grants them without an ad.
  hub().m_ServiceData->isNoAdsReward = true;
  ran.clear();
  // isNoAds is still true from the last case, so the full-screen fallback cannot be what grants
  // this reward.
  hub().ShowRewardAds(Note("close"), Note("skip"), false);
  EXPECT_EQ(ran, std::vector<std::string>{"close"});
}

TEST_F(AdPolicy, BannerSwitchesActOnTheBottomBannerAndNoAdsIsSaved) {
  RunDevice();
  // The top banner is asked for, yet the module receives "show bottom".
  hub().SetActiveBanner(AdsEnum::BANNER_TOP, true);
  // Switching no-ads on hides the banner by itself, which is the first "hide bottom" in the list
  // below; switching it off shows the banner again.
  hub().ActiveNoAds(true);
  hub().SetActiveBanner(AdsEnum::BANNER_BOTTOM, true); // refused under no-ads
  hub().SetActiveBanner(AdsEnum::BANNER_BOTTOM, false); // hiding still works
  // Reads the saved object back on each call and not the hub's copy in memory, so the checks show
  // that the switch was saved.
  auto stored = [&] { return hub().DataSecure()->GetObject("ServiceData", std::make_shared<ServiceData>()); };
  EXPECT_TRUE(stored()->isNoAds);
  hub().ActiveNoAds(false);
  EXPECT_FALSE(stored()->isNoAds);
  EXPECT_EQ(ads->calls,
            (std::vector<std::string>{"show bottom", "hide bottom", "hide bottom", "show bottom"}));
}

TEST_F(AdPolicy, BannerHeightOverTheCanvasScale) {
  RunDevice();
  Engine::Screen::SetSize(1080, 1920);
  Engine::Screen::SetSafeArea({0, 30, 1080, 1890});
  auto* canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::CanvasScaler>();
  // The banner's 50 is divided by the scale and the safe area's offset of 30 is added: 50 / 0.5 +
  // 30 = 130. A scale of zero or below cannot be used as a divisor; it counts as 1, giving 50 + 30
  // = 80, with one warning.
  for (auto [scale, height] : {std::pair{0.5f, 130.0f}, {0.0f, 80.0f}, {-2.0f, 80.0f}}) {
    canvas->transform().SetLocalScale({scale, scale, 1});
    cap.Sink().Clear();
    EXPECT_FLOAT_EQ(hub().GetBannerHeight(*canvas), height) << scale;
    EXPECT_TRUE(cap->Contains("m_Ads.GetBannerHeight() : 50"));
    EXPECT_EQ(cap->Texts(Engine::LogType::Warning).size(), scale > 0 ? 0u : 1u) << scale;
  }
  // The screen size is global state and would otherwise carry over into later tests.
  Engine::Screen::Reset();
}

TEST_F(AdPolicy, BannerClickIsAnAnalyticsEventOnDevicesOnly) {
  RunDevice();
  // This is the module chosen at start-up, logged before RunDevice put in the scripted one.
  EXPECT_TRUE(cap->Contains("Ads:Vexa::AdsMock"));
  hub().InitAdsAfterGDPR(true); // hooks the scripted module's banner
  // Stops the test here if nothing was hooked, because calling an empty std::function throws.
  ASSERT_TRUE(ads->onClick);
  ads->onClick();
  EXPECT_EQ(Pushed(), std::vector<std::string>{"click_banner_ads"});
  EXPECT_FALSE(hub().IsConfigNoAds());
  EXPECT_TRUE(cap->Contains("config:ServicesConfig (Vexa::ServicesConfig)"));

  // A new module, since `ads` still holds the click handler hooked above.
  auto editorAds = std::make_shared<ScriptedAds>();
  Run(true);
  hub().SetAdsModule(editorAds);
  hub().InitAdsAfterGDPR(true); // the editor replaces the module and hooks nothing
  EXPECT_FALSE(editorAds->onClick);
  EXPECT_NE(dynamic_cast<AdsMock*>(hub().Ads().get()), nullptr);
}

// The decision log without its time stamps.
std::vector<std::string> Decisions(const ServicesController& hub) {
  std::vector<std::string> lines;
  // Cuts after the first " s ", which ends the time stamp: "12.3 s REWARD asked: ..." becomes
  // "REWARD asked: ...". A later " s " in the text, as in "20 s left", is untouched.
  for (const std::string& line : hub.AdDecisions().Lines())
    lines.push_back(line.substr(line.find(" s ") + 3));
  return lines;
}

TEST_F(AdPolicy, TheDecisionLogSaysWhyAnAdWasOrWasNotShown) {
  RunDevice();
  hub().ShowFullAdsWithTime(30, nullptr, nullptr);
  // Ten seconds into a cooldown of 30 explains the "20 s left" in the refusal.
  runner->StepSeconds(10);
  hub().ShowFullAdsWithTime(30, nullptr, nullptr);
  ads->loaded[AdsEnum::REWARD] = false;
  hub().ShowRewardAds(nullptr, nullptr, false);
  ads->loaded[AdsEnum::REWARD] = true;
  hub().ShowRewardAds(nullptr, nullptr, false);
  ads->loaded[AdsEnum::INTERSTITIAL] = false;
  // "shown" in the log means that the request was handed to the module; the failure follows as a
  // separate result line.
  ads->showResult = AdsEventArgs::FAIL;
  hub().ShowFullAds(nullptr, nullptr, nullptr);
  hub().m_ServiceData->isNoAds = true;
  hub().ShowFullAds(nullptr, nullptr, nullptr);
  hub().SetActiveBanner(AdsEnum::BANNER_BOTTOM, true);
  EXPECT_EQ(Decisions(hub()), (std::vector<std::string>{
                                  "INTERSTITIAL asked: ShowFullAdsWithTime(30 s)",
                                  "INTERSTITIAL shown: ScriptedAds",
                                  "INTERSTITIAL result: shown",
                                  "INTERSTITIAL asked: ShowFullAdsWithTime(30 s)",
                                  "INTERSTITIAL refused: cooldown, 20 s left",
                                  "REWARD asked: ShowRewardAds",
                                  "REWARD refused: not loaded",
                                  "REWARD asked: ShowRewardAds",
                                  "REWARD shown: ScriptedAds",
                                  "REWARD result: earned",
                                  "INTERSTITIAL asked: ShowFullAds",
                                  "INTERSTITIAL shown: ScriptedAds",
                                  "INTERSTITIAL result: failed, not loaded",
                                  "INTERSTITIAL asked: ShowFullAds",
                                  "INTERSTITIAL refused: no-ads",
                                  "BANNER_BOTTOM asked: show",
                                  "BANNER_BOTTOM refused: no-ads",
                              }));

  // A new run brings a new hub, whose log starts empty, so the list below holds just the two
  // editor requests.
  Run(true);
  hub().ShowRewardAds(nullptr, nullptr, false);
  hub().ShowFullAds(nullptr, nullptr, nullptr);
  EXPECT_EQ(Decisions(hub()), (std::vector<std::string>{"REWARD asked: ShowRewardAds",
                                                         "REWARD refused: editor, reward granted",
                                                         "INTERSTITIAL asked: ShowFullAds",
                                                         "INTERSTITIAL refused: editor"}));
}

TEST(AdDecisionLog, KeepsTheLast256DecisionsOldestFirst) {
  AdDecisionLog log;
  for (int i = 0; i < 300; ++i)
    log.Record(AdsEnum::REWARD, AdDecisionStep::Result, std::to_string(i));
  const auto entries = log.Entries();
  ASSERT_EQ(entries.size(), 256u);
  // Of 300 entries the first 300 - 256 = 44, numbered 0 to 43, have been dropped, so 44 is now the
  // oldest.
  EXPECT_EQ(entries.front().detail, "44");
  EXPECT_EQ(entries.back().detail, "299");
  const AdDecision cooldown{12.34, AdsEnum::INTERSTITIAL, AdDecisionStep::Refused, "cooldown, 17.5 s left"};
  // The time is cut to one decimal, 12.34 to 12.3, while the detail text is printed as given.
  EXPECT_EQ(cooldown.Text(), "12.3 s INTERSTITIAL refused: cooldown, 17.5 s left");
}

TEST_F(AdPolicy, AdsControllerPreloadsEveryThreeRealSecondsAfterTheAdsAreReady) {
  RunDevice();
  auto* controller = Engine::GameObject::Create("Ads")->AddComponent<AdsController>();
  runner->Step();
  controller->OnEventRaise("Service.INIT_DONE", {}); // other events: nothing
  EXPECT_TRUE(ads->calls.empty());
  controller->OnEventRaise(EventList::Service::INIT_AD_DONE, {}); // the first loads come at once
  // The module answers a load at once with DONE, so the banner is shown before the next load is
  // requested.
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"load bottom", "show bottom", "load full", "load reward"}));
  runner->StepSeconds(2.9);
  EXPECT_EQ(ads->calls.size(), 4u);
  // 2.9 + 0.2 = 3.1 seconds in total, just past the first interval.
  runner->StepSeconds(0.2);
  // The second round leaves the banner alone but asks for both other kinds again, although the
  // module already reports them as loaded.
  EXPECT_EQ(ads->calls, (std::vector<std::string>{"load bottom", "show bottom", "load full", "load reward",
                                                  "load full", "load reward"}));
}

} // namespace
