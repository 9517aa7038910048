// An ads module that puts alternative modules (one per network or ad unit,
// in waterfall order) behind a default one. Per ad kind it either forwards
// to the default module or runs in eCPM mode: a load walks the alternatives
// 2.5 s of real time apart until one has an ad or the default module holds a
// better one, and a show picks the loaded module with the highest eCPM. One
// load routine serves all kinds; it runs on a scene component, and when that
// component is inactive or gone the default module loads instead.
#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Routine.h"
#include "Services/Ads/IAdsService.h"

#include <map>
#include <memory>
#include <vector>

namespace Vexa {

class EcpmAdsModule final : public IAdsService {
public:
  static constexpr double LOAD_STEP_SECONDS = 2.5;

  // `defaultAds` must be set (std::invalid_argument otherwise); empty entries
  // of `listAds` are left out.
  EcpmAdsModule(Engine::Component* loadRunner, std::shared_ptr<IAdsService> defaultAds,
                std::vector<std::shared_ptr<IAdsService>> listAds);
  ~EcpmAdsModule() override;
  EcpmAdsModule(const EcpmAdsModule&) = delete;
  EcpmAdsModule& operator=(const EcpmAdsModule&) = delete;

  void SetUseEcpm(AdsEnum adsType, bool isUseEcpm);
  bool IsUseEcpm(AdsEnum adsType) const;
  // The waterfall of one kind (runs on the load runner).
  Engine::Routine IE_LoadAdsOptions(AdsEnum adsType);

  std::string GetInfo(AdsEnum adsType) override { return m_DefaultAds->GetInfo(adsType); }
  bool IsAcceptGDPR() override { return m_DefaultAds->IsAcceptGDPR(); }
  // eCPM mode: restarts the one load routine for this kind; the callback is
  // not used (unless the default module loads in its place).
  void Load(AdsEnum adsType, AdsCallback loadCallback) override;
  void Show(AdsEnum adsType, AdsCallback showCallback) override;
  void SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) override;
  bool IsLoaded(AdsEnum adsType) override;
  void Hide(AdsEnum adsType) override;
  double GetEcpm(AdsEnum adsType) override { return m_DefaultAds->GetEcpm(adsType); }
  float GetBannerHeight() override { return m_DefaultAds->GetBannerHeight(); }

  // The running load routine, empty when none.
  Engine::RoutineHandle LoadCoroutine() const { return m_LoadCoroutine; }

private:
  static bool IsConfigured(IAdsService& ads, AdsEnum kind) { return !ads.GetInfo(kind).empty(); }
  // The first configured alternative up to and including `last` that has the kind loaded.
  IAdsService* FirstLoaded(std::size_t last, AdsEnum kind);
  IAdsService& BestLoaded(AdsEnum kind);

  std::vector<std::shared_ptr<IAdsService>> m_ListEcpmAds;
  std::shared_ptr<IAdsService> m_DefaultAds;
  Engine::Ref<Engine::Component> m_LoadRunner;
  Engine::RoutineHandle m_LoadCoroutine;
  std::map<AdsEnum, bool> m_IsUseEcpm;
  // False once the module is gone, so a routine that outlives it ends.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

} // namespace Vexa
