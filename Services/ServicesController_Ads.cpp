// The hub's ad policy: the full-screen cooldown in real time, how a reward ad
// ends (reward, skip or a full-screen ad in its place), the no-ads switches,
// the bottom banner and its height, and the analytics of shown ads. Ad
// results arrive on the main thread through the ads module's dispatcher.
#include "Services/ServicesController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/TypeName.h"
#include "Engine/Platform/Application.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Text/NumberText.h"
#include "Engine/Ui/CanvasScaler.h"
#include "Framework/Pool.h"
#include "Services/Ads/AdsMock.h"
#include "Services/Analytics/KochavaAnalyticModule.h"

#include <cmath>
#include <cstdlib>
#include <typeinfo>

namespace Vexa {

namespace {

// Each name is also the key of a per-event count: PushEvent raises the count under it and the
// milestone checks read it back with GetCount, so both must use the same constant.
constexpr std::string_view SHOW_FULL_AD = "show_full_ad";
constexpr std::string_view INTER_50 = "inter_50";
constexpr std::string_view SHOW_REWARD_AD = "show_reward_ad";
constexpr std::string_view REWARD_15 = "reward_15";
constexpr std::string_view CLICK_BANNER_ADS = "click_banner_ads";

constexpr const char* NO_ADS_MODULE = "no ads module before the services start-up";

// Counted from start-up, so a stamp taken from it means nothing in another run.
float Now() { return Engine::Time::realtimeSinceStartup(); }

// A failed show for the decision log: "not loaded" when the module had no ad
// when asked, else the module's message.
std::string FailureText(const AdsEventArgs& result, bool wasLoaded) {
  // A missing ad outranks the module's own message, which is dropped in that case.
  if (!wasLoaded) return "failed, not loaded";
  return result.message.empty() ? "failed" : "failed, " + result.message;
}

// Callers may pass nullptr for a callback, and invoking an empty std::function throws, so outcomes
// are reported through this helper.
void Run(const std::function<void()>& callback) {
  if (callback) callback();
}

// The module's type name, as its text form in log lines.
std::string TextForm(const IAdsService& ads) { return Engine::ReadableTypeName(typeid(ads)); }

} // namespace

void ServicesController::SetAdsModule(std::shared_ptr<IAdsService> ads) { m_Ads = std::move(ads); }

// Guards the uses of m_Ads, which stays null until a module is set. Each failed check logs an
// error, so polling it early fills the log.
bool ServicesController::HasAds() const {
  if (m_Ads) return true;
  Engine::Log::Error("Ads used before the services start-up; nothing is shown", this);
  return false;
}

// Tells only whether an ad is loaded; the no-ads switches and the cooldown are not consulted.
bool ServicesController::IsCanShowFullAds() { return HasAds() && m_Ads->IsLoaded(AdsEnum::INTERSTITIAL); }

// Binds first, because ShowFullAdsAsked reads m_ServiceData, then records the request.
// ShowFullAdsWithTime records its own request and goes straight to ShowFullAdsAsked, so one
// request leaves one Asked entry.
void ServicesController::ShowFullAds(std::function<void()> closeCallback, std::function<void()> canShowCallback,
                                     std::function<void()> cantShowCallback) {
  BindIfNeeded();
  m_AdDecisions.Record(AdsEnum::INTERSTITIAL, AdDecisionStep::Asked, "ShowFullAds");
  ShowFullAdsAsked(std::move(closeCallback), std::move(canShowCallback), std::move(cantShowCallback));
}

// closeCallback ends every path, after canShowCallback or cantShowCallback where one of them
// applies. A policy refusal runs closeCallback alone, so the caller's flow goes on as if an ad had
// closed.
void ServicesController::ShowFullAdsAsked(std::function<void()> closeCallback, std::function<void()> canShowCallback,
                                          std::function<void()> cantShowCallback) {
  // The first match wins: a no-ads build run in the editor is logged as "no-ads build".
  const char* refusal = NoAdsBuild()                      ? "no-ads build"
                        : Engine::Application::IsEditor() ? "editor"
                        : m_ServiceData->isNoAds          ? "no-ads"
                                                          : nullptr;
  if (refusal) {
    m_AdDecisions.Record(AdsEnum::INTERSTITIAL, AdDecisionStep::Refused, refusal);
    Run(closeCallback);
    return;
  }
  if (!HasAds()) {
    m_AdDecisions.Record(AdsEnum::INTERSTITIAL, AdDecisionStep::Refused, NO_ADS_MODULE);
    Run(cantShowCallback);
    Run(closeCallback);
    return;
  }
  // Asked before Show, since the loaded state may have changed by the time the result arrives.
  // Show is called even when nothing is loaded; the failure then comes back through the result.
  const bool wasLoaded = m_Ads->IsLoaded(AdsEnum::INTERSTITIAL);
  m_AdDecisions.Record(AdsEnum::INTERSTITIAL, AdDecisionStep::Shown, m_Ads->GetInfo(AdsEnum::INTERSTITIAL));
  Engine::Ref<ServicesController> self(this);
  m_Ads->Show(AdsEnum::INTERSTITIAL, [self, wasLoaded, closeCallback = std::move(closeCallback),
                                      canShowCallback = std::move(canShowCallback),
                                      cantShowCallback = std::move(cantShowCallback)](const AdsEventArgs& result) {
    // The hub may be gone when the result arrives. Its records are then skipped, but the caller's
    // callbacks still run.
    ServicesController* hub = self.Get();
    if (hub)
      hub->m_AdDecisions.Record(AdsEnum::INTERSTITIAL, AdDecisionStep::Result,
                                result.isSuccess ? "shown" : FailureText(result, wasLoaded));
    // The cooldown is stamped before the callbacks run, so a callback that asks for another timed
    // ad already meets the new cooldown.
    if (result.isSuccess) {
      if (hub) hub->OnFullAdShown();
      Run(canShowCallback);
    } else {
      Run(cantShowCallback);
    }
    Run(closeCallback);
  });
}

void ServicesController::OnFullAdShown() {
  PushEvent(SHOW_FULL_AD, 1);
  if (m_KochavaAnalytic) m_KochavaAnalytic->PushEventFullAd();
  lastFullAdsTime = Now();
  // PushEvent above has already raised the count, so the fiftieth ad reads exactly 50 here.
  // Equality keeps the milestone from repeating at 51 and later.
  if (m_EventCount->GetCount(SHOW_FULL_AD) == 50) PushEvent(INTER_50, 1);
}

// A negative stamp means no cooldown is running. With a stamp of 100 and a condition of 30, the
// answer at 120 is false without asking the module; from 130 on it depends on a loaded ad.
bool ServicesController::IsCanShowFullAdsWithTime(float timeCondition) {
  if (lastFullAdsTime < 0 || Now() - lastFullAdsTime >= timeCondition) return IsCanShowFullAds();
  return false;
}

// True means the cooldown let the request through, not that an ad was shown: ShowFullAdsAsked can
// still refuse it, and the show can still fail.
bool ServicesController::ShowFullAdsWithTime(float timeCondition, std::function<void()> closeCallback,
                                             std::function<void()> canShowCallback) {
  BindIfNeeded();
  m_AdDecisions.Record(AdsEnum::INTERSTITIAL, AdDecisionStep::Asked,
                       "ShowFullAdsWithTime(" + AdSecondsText(timeCondition) + " s)");
  if (NoAdsBuild() || m_ServiceData->isNoAds) {
    m_AdDecisions.Record(AdsEnum::INTERSTITIAL, AdDecisionStep::Refused, NoAdsBuild() ? "no-ads build" : "no-ads");
    Run(closeCallback);
    return false;
  }
  const float since = Now() - lastFullAdsTime;
  if (lastFullAdsTime < 0 || since >= timeCondition) {
    // With no cantShowCallback, a failed show reaches the caller only as closeCallback.
    ShowFullAdsAsked(std::move(closeCallback), std::move(canShowCallback), nullptr);
    return true;
  }
  // With a condition of 30 and 12 seconds gone, the log says 18 s left.
  m_AdDecisions.Record(AdsEnum::INTERSTITIAL, AdDecisionStep::Refused,
                       "cooldown, " + AdSecondsText(timeCondition - since) + " s left");
  Run(closeCallback);
  return false;
}

// Here closeCallback means the reward is earned, unlike in ShowFullAds, where it ends every path.
// Every outcome without a reward goes to skipCallback.
void ServicesController::ShowRewardAds(std::function<void()> closeCallback, std::function<void()> skipCallback,
                                       bool isResetInterCD) {
  BindIfNeeded();
  const auto data = Pool::Get<ServiceData>();
  m_AdDecisions.Record(AdsEnum::REWARD, AdDecisionStep::Asked, "ShowRewardAds");
  const char* granted = Engine::Application::IsEditor() ? "editor, reward granted"
                        : NoAdsBuild()                  ? "no-ads build, reward granted"
                        : data->isNoAdsReward           ? "no-ads reward, reward granted"
                                                        : nullptr;
  // Logged as Refused because no ad is shown, though the reward is given. This comes before the
  // module check, so granted rewards need no ads module.
  if (granted) {
    m_AdDecisions.Record(AdsEnum::REWARD, AdDecisionStep::Refused, granted);
    Run(closeCallback);
    return;
  }
  Engine::Log::Info("Show reward ads");
  if (!HasAds()) {
    m_AdDecisions.Record(AdsEnum::REWARD, AdDecisionStep::Refused, NO_ADS_MODULE);
    Run(skipCallback);
    return;
  }
  if (m_Ads->IsLoaded(AdsEnum::REWARD)) {
    m_AdDecisions.Record(AdsEnum::REWARD, AdDecisionStep::Shown, m_Ads->GetInfo(AdsEnum::REWARD));
    Engine::Ref<ServicesController> self(this);
    m_Ads->Show(AdsEnum::REWARD, [self, isResetInterCD, closeCallback = std::move(closeCallback),
                                  skipCallback = std::move(skipCallback)](const AdsEventArgs& result) {
      ServicesController* hub = self.Get();
      if (hub)
        hub->m_AdDecisions.Record(AdsEnum::REWARD, AdDecisionStep::Result,
                                  !result.isSuccess ? FailureText(result, true)
                                  : result.isSkip   ? "skipped"
                                                    : "earned");
      if (!result.isSuccess) {
        Run(skipCallback);
        return;
      }
      // A skipped ad still counts as shown: it is pushed to analytics and may restart the
      // cooldown, though the caller gets skipCallback.
      if (hub) hub->OnRewardAdShown(isResetInterCD);
      Run(result.isSkip ? skipCallback : closeCallback);
    });
    return;
  }
  if (data->isInterFallbackForReward) {
    // The fallback is declined at once under no-ads, and its close callback
    // is empty: without this the caller would never hear back.
    if (m_ServiceData->isNoAds) {
      m_AdDecisions.Record(AdsEnum::REWARD, AdDecisionStep::Refused, "not loaded, and no full-screen ad under no-ads");
      Run(skipCallback);
      return;
    }
    m_AdDecisions.Record(AdsEnum::REWARD, AdDecisionStep::Refused, "not loaded, a full-screen ad in its place");
    // The reward hangs on canShowCallback, because the close callback would also run after a
    // failed show. Editor and no-ads builds have returned above, so ShowFullAds cannot end here
    // with only its empty close callback.
    ShowFullAds(nullptr, std::move(closeCallback), std::move(skipCallback));
    return;
  }
  m_AdDecisions.Record(AdsEnum::REWARD, AdDecisionStep::Refused, "not loaded");
  Run(skipCallback);
}

void ServicesController::OnRewardAdShown(bool isResetInterCD) {
  // Shares the stamp with full-screen ads, so a reward ad can hold back the next timed one.
  if (isResetInterCD) lastFullAdsTime = Now();
  if (m_KochavaAnalytic) m_KochavaAnalytic->PushEventRewardAd();
  PushEvent(SHOW_REWARD_AD, 1);
  // Read after PushEvent has counted this ad, so it matches on the fifteenth only.
  if (m_EventCount->GetCount(SHOW_REWARD_AD) == 15) PushEvent(REWARD_15, 1);
}

bool ServicesController::IsRewardLoaded() {
  if (Engine::Application::IsEditor()) return m_IsRewardLoaded;
  BindIfNeeded();
  return HasAds() && m_Ads->IsLoaded(AdsEnum::REWARD);
}

// A missing config counts as a build with ads.
bool ServicesController::NoAdsBuild() const { return config && config->IsNoAds; }

bool ServicesController::IsConfigNoAds() {
  Engine::Log::Info(config ? "config:ServicesConfig (Vexa::ServicesConfig)" : "config:null", this);
  return NoAdsBuild();
}

void ServicesController::ActiveNoAds(bool isActive) {
  BindIfNeeded();
  // Must be set before SetActiveBanner, which refuses to show the banner while the flag is on.
  m_ServiceData->isNoAds = isActive;
  SaveData();
  SetActiveBanner(AdsEnum::BANNER_BOTTOM, !isActive);
}

void ServicesController::SetActiveBanner(AdsEnum, bool isActive) {
  m_AdDecisions.Record(AdsEnum::BANNER_BOTTOM, AdDecisionStep::Asked, isActive ? "show" : "hide");
  // Only showing is refused; hiding must pass, since ActiveNoAds(true) relies on it to remove the
  // banner.
  if (m_ServiceData && m_ServiceData->isNoAds && isActive) {
    m_AdDecisions.Record(AdsEnum::BANNER_BOTTOM, AdDecisionStep::Refused, "no-ads");
    return;
  }
  BindIfNeeded();
  if (!HasAds()) {
    m_AdDecisions.Record(AdsEnum::BANNER_BOTTOM, AdDecisionStep::Refused, NO_ADS_MODULE);
    return;
  }
  if (isActive) {
    m_AdDecisions.Record(AdsEnum::BANNER_BOTTOM, AdDecisionStep::Shown, m_Ads->GetInfo(AdsEnum::BANNER_BOTTOM));
    m_Ads->Show(AdsEnum::BANNER_BOTTOM, nullptr);
  } else {
    m_Ads->Hide(AdsEnum::BANNER_BOTTOM);
  }
}

void ServicesController::InitAdsAfterGDPR(bool) {
  if (Engine::Application::IsEditor()) {
    // Replaces any module set earlier, so editor runs use the mock.
    m_Ads = std::make_shared<AdsMock>(config && config->IsEditorAdsLoaded);
    return;
  }
  if (!HasAds()) return;
  Engine::Log::Info("Ads:" + TextForm(*m_Ads), this);
  Engine::Ref<ServicesController> self(this);
  m_Ads->SetOnClick(AdsEnum::BANNER_BOTTOM, [self] {
    if (ServicesController* hub = self.Get()) hub->PushEvent(CLICK_BANNER_ADS, 1);
  });
}

// Only the banner's height is divided by the scale: an inset of 40, a height of 150 and a scale of
// 1.5 give 40 + 100 = 140. Without a module the inset alone is returned.
float ServicesController::GetBannerHeight(const Engine::CanvasScaler& canvasScaler) {
  float scale = canvasScaler.transform().localScale().y;
  const float bottomInset = Engine::Screen::safeArea().y;
  if (!HasAds()) return bottomInset;
  Engine::Log::Info("m_Ads.GetBannerHeight() : " + Engine::NumberText::FormatFloat(m_Ads->GetBannerHeight()), this);
  Engine::Log::Info("canvasScaler.transform.localScale.y : " + Engine::NumberText::FormatFloat(scale), this);
  // The negated test also catches NaN, which a plain "scale <= 0" would let through to the
  // division.
  if (!(scale > 0) || !std::isfinite(scale)) {
    Engine::Log::Warning("GetBannerHeight: the canvas scale is not above 0; 1 is used", this);
    scale = 1;
  }
  return bottomInset + m_Ads->GetBannerHeight() / scale;
}

} // namespace Vexa
