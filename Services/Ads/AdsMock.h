// The ads module without a network: answers at once (through the main-thread
// dispatcher), loads when told to, and every show ends as a watched ad.
#pragma once
#include "Services/Ads/IAdsService.h"

namespace Vexa {

class AdsMock final : public IAdsService {
public:
  explicit AdsMock(bool isTestLoaded) : m_IsTestLoaded(isTestLoaded) {}

  std::string GetInfo(AdsEnum) override { return "AdsMock"; }
  bool IsAcceptGDPR() override { return true; }
  // DONE when test-loaded, FAIL otherwise.
  void Load(AdsEnum adsType, AdsCallback loadCallback) override;
  // Always DONE_NO_SKIP.
  void Show(AdsEnum adsType, AdsCallback showCallback) override;
  void SetOnClick(AdsEnum, std::function<void()>) override {}
  bool IsLoaded(AdsEnum) override { return m_IsTestLoaded; }
  void Hide(AdsEnum) override {}
  double GetEcpm(AdsEnum) override { return 0; }
  // A 50-point banner in pixels: dpi / 160 * 50.
  float GetBannerHeight() override;

private:
  bool m_IsTestLoaded;
};

} // namespace Vexa
