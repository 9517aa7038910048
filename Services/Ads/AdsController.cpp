// The ads preloading loop; every step asks the hub for its current ads module.
#include "Services/Ads/AdsController.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Framework/Controllers.h"
#include "Framework/EventList.h"
#include "Services/ServicesController.h"

namespace Vexa {

namespace {
// Null when there is no hub or the hub has no module. Callers use the pointer at once and ask
// again after each wait, so they don't hold on to a module the hub may have replaced.
IAdsService* CurrentAds() {
  ServicesController* hub = _BaseController::Services();
  return hub ? hub->Ads().get() : nullptr;
}
} // namespace

void AdsController::LocateController() { Controllers::Add<AdsController>(this); }

bool AdsController::IsActive() { return gameObject().activeSelf(); }

void AdsController::OnEventRaise(std::string_view gameEvent, const EventParam&) {
  if (gameEvent != EventList::Service::INIT_AD_DONE) return;
  IAdsService* ads = CurrentAds();
  if (!ads) {
    Engine::Log::Error("AdsController: no ads module to load from", this);
    return;
  }
  ads->Load(AdsEnum::BANNER_BOTTOM, nullptr);
  ads->Show(AdsEnum::BANNER_BOTTOM, nullptr);
  StartCoroutine(IE_LoadAd());
}

Engine::Routine AdsController::IE_LoadAd() {
  const Engine::WaitForSecondsRealtime wait(3);
  for (;;) {
    // A pass without a module is skipped instead of ending the loop, so loading resumes once the
    // hub has one. The requests come before the wait, so the first pass is not delayed by 3
    // seconds.
    if (IAdsService* ads = CurrentAds()) {
      ads->Load(AdsEnum::INTERSTITIAL, nullptr);
      ads->Load(AdsEnum::REWARD, nullptr);
    }
    co_await wait;
  }
}

} // namespace Vexa
