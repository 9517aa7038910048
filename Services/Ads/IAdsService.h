// An ads module: banners, full-screen and reward ads of one provider (or a
// combination). Every callback reaches the caller on the main thread through
// AdsStateData::SafeInvoke. Operations in slot order.
#pragma once
#include "Services/Ads/AdsEnum.h"
#include "Services/Ads/AdsEventArgs.h"

#include <functional>
#include <string>

namespace Vexa {

class IAdsService {
public:
  virtual ~IAdsService() = default;

  virtual std::string GetInfo(AdsEnum adsType) = 0;                    // 0: names the module, for logs
  virtual bool IsAcceptGDPR() = 0;                                      // 1: consent for personalised ads
  virtual void Load(AdsEnum adsType, AdsCallback loadCallback) = 0;     // 2: later gets success or failure
  virtual void Show(AdsEnum adsType, AdsCallback showCallback) = 0;     // 3: the outcome once closed or failed
  virtual void SetOnClick(AdsEnum adsType, std::function<void()> clickCallback) = 0; // 4
  virtual bool IsLoaded(AdsEnum adsType) = 0;                           // 5
  virtual void Hide(AdsEnum adsType) = 0;                               // 6: hides a shown banner
  virtual double GetEcpm(AdsEnum adsType) = 0;                          // 7: 0 when unknown
  virtual float GetBannerHeight() = 0;                                  // 8: in screen pixels
};

} // namespace Vexa
