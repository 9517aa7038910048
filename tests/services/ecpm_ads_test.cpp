// The eCPM waterfall module over scripted network modules: forwarding outside
// eCPM mode, the load routine's 2.5 s steps on the simulated real-time clock
// and its three ways of ending, one routine for all kinds, the show choice,
// the forwarding rules in eCPM mode, the fallback on a dead or inactive
// runner; and the configuration's waterfall sort.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Runtime/Runner.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Engine/Json/Json.h"
#include "Engine/Text/NumberText.h"
#include "Services/Ads/EcpmAdsModule.h"
#include "Services/ServicesConfig.h"

#include <gtest/gtest.h>

using namespace Vexa;
using Strings = std::vector<std::string>;

namespace {

// A component with no behaviour of its own. The module under test is given one as the runner of
// its load routine, so a test can switch it off or destroy it without touching anything else.
struct Host : Engine::ComponentOf<Host> {};

// A network module: what it reports is set by the test; every load and show
// is written to the shared journal with the real time it came at.
class Network final : public IAdsService {
public:
  // The parameters share the members' names: inside the initialisers the bare name means the
  // parameter, in the body the member. The journal is kept by reference, so it has to outlive the
  // network.
  Network(std::string name, double ecpm, Strings& journal) : name(std::move(name)), ecpm(ecpm), journal(journal) {}

  std::string GetInfo(AdsEnum) override { return configured ? name : ""; }
  bool IsAcceptGDPR() override { return true; }
  // The callback runs before Load returns and reports DONE even when loadsAtOnce is off and the
  // kind stays unloaded. A test that needs an ad to be present must therefore set loadsAtOnce or
  // fill the loaded map itself.
  void Load(AdsEnum kind, AdsCallback cb) override {
    Note("load", kind);
    if (loadsAtOnce) loaded[kind] = true;
    if (cb) cb(AdsEventArgs::DONE);
  }
  // Whether an ad is loaded is not checked here, so the journal shows which module was chosen even
  // when nothing was loaded.
  void Show(AdsEnum kind, AdsCallback cb) override {
    Note("show", kind);
    if (cb) cb(AdsEventArgs::DONE_NO_SKIP);
  }
  void SetOnClick(AdsEnum kind, std::function<void()>) override { Note("click", kind); }
  // Looking up a kind that was not set inserts false, so each kind starts as not loaded.
  bool IsLoaded(AdsEnum kind) override { return loaded[kind]; }
  void Hide(AdsEnum kind) override { Note("hide", kind); }
  double GetEcpm(AdsEnum) override { return ecpm; }
  float GetBannerHeight() override { return 50; }

  // Writes lines such as "2.5 b load INTERSTITIAL": real time, name, action, kind. Because the
  // time comes first, tests whose clock has moved on between rounds compare just the end of the
  // line.
  void Note(const char* what, AdsEnum kind) {
    journal.push_back(Engine::NumberText::FormatDouble(Engine::Time::realtimeSinceStartupAsDouble()) + " " + name +
                      " " + what + " " + std::string(AdsEnumName(kind)));
  }

  std::string name;
  double ecpm;
  Strings& journal;
  // Affects GetInfo alone, and for all kinds at once. Tests clear it to have the waterfall pass
  // the network over, whatever its eCPM or loaded state.
  bool configured = true;
  bool loadsAtOnce = false;
  std::map<AdsEnum, bool> loaded;
};

// Member order matters: the journal stands before the networks that refer to it, so it is built
// earlier and destroyed later. The module comes last and so goes first, while its host, networks
// and runner still exist.
class EcpmAds : public ::testing::Test {
protected:
  // The order of the calls is the order in which the waterfall asks; eCPM does not change it. With
  // a at 1.5 and b at 2, a is still asked first. The tests add their networks before the first
  // call of Module().
  std::shared_ptr<Network> Add(const std::string& name, double ecpm) {
    auto network = std::make_shared<Network>(name, ecpm, journal);
    alternatives.push_back(network);
    return network;
  }
  // Built on first use, so a test can fill the alternatives beforehand. A test that changes the
  // list resets the module first, and must then switch eCPM mode on again for the new one.
  EcpmAdsModule& Module() {
    if (!module) module = std::make_unique<EcpmAdsModule>(host, defaultAds, alternatives);
    return *module;
  }
  Strings EcpmLines() const {
    Strings lines;
    // The search text leaves out the first letter because the module writes both "ecpm" and
    // "Ecpm".
    for (const std::string& line : cap->Texts(Engine::LogType::Log))
      if (line.find("cpm") != std::string::npos) lines.push_back(line);
    return lines;
  }

  Engine::ScopedLogCapture cap;
  Engine::Runner runner;
  Host* host = Engine::GameObject::Create("AdsRunner")->AddComponent<Host>();
  Strings journal;
  std::shared_ptr<Network> defaultAds = std::make_shared<Network>("default", 0, journal);
  std::vector<std::shared_ptr<IAdsService>> alternatives;
  std::unique_ptr<EcpmAdsModule> module;
};

TEST_F(EcpmAds, OutsideEcpmModeEverythingGoesToTheDefaultModule) {
  Add("a", 5)->loaded[AdsEnum::INTERSTITIAL] = true;
  // Turning on another kind shows that the mode is kept per kind: INTERSTITIAL goes on using the
  // default module.
  Module().SetUseEcpm(AdsEnum::REWARD, true);
  EXPECT_FALSE(Module().IsUseEcpm(AdsEnum::INTERSTITIAL));
  EXPECT_TRUE(Module().IsUseEcpm(AdsEnum::REWARD));
  bool loadedBack = false;
  Module().Load(AdsEnum::INTERSTITIAL, [&](const AdsEventArgs& r) { loadedBack = r.isSuccess; });
  Module().Show(AdsEnum::INTERSTITIAL, nullptr);
  Module().Hide(AdsEnum::INTERSTITIAL);
  EXPECT_FALSE(Module().IsLoaded(AdsEnum::INTERSTITIAL)); // the alternative's ad does not count
  EXPECT_TRUE(loadedBack);
  EXPECT_EQ(journal, (Strings{"0 default load INTERSTITIAL", "0 default show INTERSTITIAL", "0 default hide INTERSTITIAL"}));
  EXPECT_EQ(Module().GetInfo(AdsEnum::REWARD), "default"); // always the default module's
}

TEST_F(EcpmAds, TheWaterfallAsksOneConfiguredAlternativeEvery2AndAHalfSecondsOfRealTime) {
  Add("a", 1.5);
  Add("unconfigured", 9)->configured = false;
  // The sum is 0.30000000000000004 as a double, yet the expected line says 0.3, so the logged
  // figure is rounded. The next value, 1e-5, covers the exponent form.
  Add("b", 0.1 + 0.2);
  Add("c", 1e-5);
  Module().SetUseEcpm(AdsEnum::INTERSTITIAL, true);
  Engine::Time::SetTimeScale(0); // game time stands still; the waits are real time
  Module().Load(AdsEnum::INTERSTITIAL, nullptr);
  // Requests fall at 0, 2.5 and 5 s and the last wait ends at 7.5 s, so 7.375 s is one frame
  // before the end. Steps of 0.125 are exact in binary and add up without rounding error.
  runner.StepSeconds(7.375, 0.125);
  EXPECT_TRUE(Module().LoadCoroutine());
  runner.StepSeconds(0.125, 0.125);
  EXPECT_FALSE(Module().LoadCoroutine()); // ended 2.5 s after the last request
  Engine::Time::SetTimeScale(1);
  EXPECT_EQ(journal, (Strings{"0 a load INTERSTITIAL", "2.5 b load INTERSTITIAL", "5 c load INTERSTITIAL"}));
  EXPECT_EQ(EcpmLines(), (Strings{"INTERSTITIAL Load ads ecpm:1.5", "INTERSTITIAL Load ads ecpm:0.3",
                                  "INTERSTITIAL Load ads ecpm:1E-05"}));
}

TEST_F(EcpmAds, AnAlternativeThatHasLoadedEndsTheWaterfall) {
  Add("a", 1.5)->loadsAtOnce = true;
  Add("b", 2);
  Module().SetUseEcpm(AdsEnum::INTERSTITIAL, true);
  Module().Load(AdsEnum::INTERSTITIAL, nullptr);
  // Ten seconds is four waits long, so b would have been asked at 2.5 s had the waterfall gone on.
  runner.StepSeconds(10, 0.1);
  EXPECT_EQ(journal, (Strings{"0 a load INTERSTITIAL"})); // b is never asked
  EXPECT_EQ(EcpmLines(), (Strings{"INTERSTITIAL Load ads ecpm:1.5", "INTERSTITIAL Already Loaded ads ecpm: 1.5"}));
  EXPECT_FALSE(Module().LoadCoroutine());
}

TEST_F(EcpmAds, ABetterLoadedDefaultModuleMeansNothingIsRequested) {
  defaultAds->ecpm = 3;
  defaultAds->loaded[AdsEnum::REWARD] = true;
  Add("a", 2);
  Module().SetUseEcpm(AdsEnum::REWARD, true);
  Module().Load(AdsEnum::REWARD, nullptr);
  // No frame has been stepped: the routine makes this decision and ends within the call to Load.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(EcpmLines(), (Strings{"REWARD Already Loaded default ads better ecpm: 3"}));
  EXPECT_FALSE(Module().LoadCoroutine());
}

// Only a strictly better loaded default, or a loaded configured alternative,
// ends the waterfall: a default of equal eCPM, or an ad loaded by a network
// not configured for the kind, leaves the next candidate to be asked.
TEST_F(EcpmAds, ATieWithTheDefaultOrAnUnconfiguredLoadedAlternativeDoesNotEndTheWaterfall) {
  for (const bool tie : {true, false}) {
    SCOPED_TRACE(tie ? "tie with the default" : "unconfigured alternative loaded");
    journal.clear();
    alternatives.clear();
    // The old module was built from the previous round's alternatives, so it is dropped and built
    // again from the new list.
    module.reset();
    defaultAds->ecpm = tie ? 2 : 0;
    defaultAds->loaded[AdsEnum::REWARD] = tie;
    if (!tie) {
      auto stray = Add("stray", 5);
      stray->configured = false;
      stray->loaded[AdsEnum::REWARD] = true;
    }
    Add("a", 2);
    Module().SetUseEcpm(AdsEnum::REWARD, true);
    Module().Load(AdsEnum::REWARD, nullptr);
    runner.StepSeconds(3, 0.1);
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_TRUE(journal[0].ends_with(" a load REWARD")) << journal[0];
  }
}

TEST_F(EcpmAds, ALaterLoadOfAnyKindStopsTheRunningWaterfall) {
  Add("a", 1);
  Add("b", 1);
  Module().SetUseEcpm(AdsEnum::INTERSTITIAL, true);
  Module().SetUseEcpm(AdsEnum::REWARD, true);
  Module().Load(AdsEnum::INTERSTITIAL, nullptr);
  Module().Load(AdsEnum::REWARD, nullptr);
  runner.StepSeconds(6, 0.1);
  // The second load starts again from a. Had the first routine survived, b would also have been
  // asked for INTERSTITIAL at 2.5 s.
  EXPECT_EQ(journal, (Strings{"0 a load INTERSTITIAL", "0 a load REWARD", "2.5 b load REWARD"}));
}

TEST_F(EcpmAds, ShowPicksTheLoadedModuleWithTheHighestEcpm) {
  struct Case {
    bool defaultLoaded;
    std::vector<double> loadedEcpms;
    const char* shows;
    const char* line;
  };
  // The default's eCPM is 2 in each case. With alternatives at 1 and 4 the 4 wins; at 1 and 1 the
  // earlier one is kept; at 2 and 2 neither beats the default, as a candidate must be strictly
  // higher.
  const Case cases[] = {
      {true, {1, 4}, "alt1", "INTERSTITIAL Show Best Ecpm: 4"},
      {false, {1, 1}, "alt0", "INTERSTITIAL Show Best Ecpm: 1"},
      {true, {2, 2}, "default", "INTERSTITIAL Show Best Ecpm: 2"}, // ties keep the default module
      {false, {}, "default", "INTERSTITIAL Show Best Ecpm: 2"},    // nothing loaded: the default reports its failure
  };
  for (const Case& c : cases) {
    alternatives.clear();
    module.reset();
    journal.clear();
    cap.Sink().Clear();
    defaultAds->ecpm = 2;
    defaultAds->loaded[AdsEnum::INTERSTITIAL] = c.defaultLoaded;
    // The highest eCPM of all, but with no ad loaded, so it must not be chosen in any case.
    Add("unloaded", 9);
    for (std::size_t i = 0; i < c.loadedEcpms.size(); ++i)
      Add("alt" + std::to_string(i), c.loadedEcpms[i])->loaded[AdsEnum::INTERSTITIAL] = true;
    Module().SetUseEcpm(AdsEnum::INTERSTITIAL, true);
    Module().Show(AdsEnum::INTERSTITIAL, nullptr);
    EXPECT_EQ(journal, Strings{"0 " + std::string(c.shows) + " show INTERSTITIAL"}) << c.line;
    EXPECT_EQ(EcpmLines(), Strings{c.line});
  }
}

TEST_F(EcpmAds, InEcpmModeLoadedStateClicksAndHidingReachTheAlternatives) {
  auto a = Add("a", 1);
  Module().SetUseEcpm(AdsEnum::BANNER_BOTTOM, true);
  EXPECT_FALSE(Module().IsLoaded(AdsEnum::BANNER_BOTTOM));
  a->loaded[AdsEnum::BANNER_BOTTOM] = true;
  EXPECT_TRUE(Module().IsLoaded(AdsEnum::BANNER_BOTTOM)); // only the alternative has an ad
  Module().SetOnClick(AdsEnum::BANNER_BOTTOM, [] {});
  Module().Hide(AdsEnum::BANNER_BOTTOM);
  // The alternative is told before the default module, and the exact comparison fixes that order.
  EXPECT_EQ(journal, (Strings{"0 a click BANNER_BOTTOM", "0 default click BANNER_BOTTOM", "0 a hide BANNER_BOTTOM",
                              "0 default hide BANNER_BOTTOM"}));
}

TEST_F(EcpmAds, ADeadOrInactiveRunnerLetsTheDefaultModuleLoadWithOneLine) {
  Add("a", 1);
  Module().SetUseEcpm(AdsEnum::INTERSTITIAL, true);
  const std::string line = "INTERSTITIAL eCPM load: the load runner is inactive or destroyed; the default ads "
                           "module loads instead";
  for (bool destroy : {false, true}) {
    journal.clear();
    cap.Sink().Clear();
    if (destroy) {
      // Made active again first, so that the second round tests destruction and not the inactivity
      // left by the first.
      host->gameObject().SetActive(true);
      Engine::World::Current().Destroy(&host->gameObject());
      // The step lets the destruction take effect. The module was built while the host was alive
      // and must notice by itself that it has gone; the test does not use the host pointer after
      // this.
      runner.Step();
    } else {
      host->gameObject().SetActive(false);
    }
    int answered = 0;
    Module().Load(AdsEnum::INTERSTITIAL, [&](const AdsEventArgs&) { ++answered; });
    ASSERT_EQ(journal.size(), 1u) << destroy;
    EXPECT_TRUE(journal[0].ends_with(" default load INTERSTITIAL")) << destroy;
    EXPECT_EQ(answered, 1) << destroy;
    EXPECT_EQ(cap->Texts(Engine::LogType::Warning), Strings{line}) << destroy;
    EXPECT_TRUE(cap->Texts(Engine::LogType::Error).empty()) << destroy;
  }
}

TEST_F(EcpmAds, AModuleGoneBeforeItsRunnerEndsItsRoutine) {
  Add("a", 1);
  Add("b", 1);
  Module().SetUseEcpm(AdsEnum::REWARD, true);
  Module().Load(AdsEnum::REWARD, nullptr);
  module.reset();
  // The host is still active and six seconds reach past b's turn at 2.5 s, so a routine that
  // outlived its module would show in the journal.
  runner.StepSeconds(6, 0.1);
  EXPECT_EQ(journal, (Strings{"0 a load REWARD"}));
}

// Configurations are compared as shared pointers, so the expected lists check which object stands
// where, not just equal eCPMs.
std::shared_ptr<EcpmAdConfig> Ad(double ecpm) {
  auto ad = std::make_shared<EcpmAdConfig>();
  ad->Ecpm = ecpm;
  return ad;
}

TEST(EcpmWaterfall, SortsTheConfiguredListItselfHighestFirst) {
  ServicesConfig config;
  const auto one = Ad(1), three = Ad(3), two = Ad(2);
  config.EcpmAds = {one, three, two};
  // Comparing addresses proves that the result is the configured list itself, sorted in place, and
  // not a copy.
  EXPECT_EQ(&config.GetEcpmAdsWaterfall(), &config.EcpmAds);
  EXPECT_EQ(config.EcpmAds, (std::vector{three, two, one}));

  // Equal eCPMs are not swapped with each other, but a higher one may carry them past.
  ServicesConfig ties;
  const auto tieA = Ad(3), tieB = Ad(3), low = Ad(1);
  ties.EcpmAds = {tieA, low, tieB};
  EXPECT_EQ(ties.GetEcpmAdsWaterfall(), (std::vector{tieA, tieB, low}));
  const auto first = Ad(1), second = Ad(1), high = Ad(2);
  config.EcpmAds = {first, second, high};
  config.GetEcpmAdsWaterfall(); // the list changed, but the waterfall was made already
  EXPECT_EQ(config.EcpmAds, (std::vector{first, second, high}));
  Engine::Json::FromJsonInto(R"({"EcpmAds":[{"Ecpm":1},{"Ecpm":1},{"Ecpm":2}]})", config); // a fresh read sorts anew
  // The names are given in reading order, before the first request for the waterfall sorts the
  // list, so they show where each entry went.
  config.EcpmAds[0]->Config.android.appID = "first";
  config.EcpmAds[1]->Config.android.appID = "second";
  const auto& sorted = config.GetEcpmAdsWaterfall();
  ASSERT_EQ(sorted.size(), 3u);
  EXPECT_EQ(sorted[0]->Ecpm, 2);
  // Exchanging the 2 at the end with the first 1 gives high, second, first. A stable sort would
  // leave first ahead of second and fail here.
  EXPECT_EQ(sorted[1]->Config.android.appID, "second");
  EXPECT_EQ(sorted[2]->Config.android.appID, "first");
}

} // namespace
