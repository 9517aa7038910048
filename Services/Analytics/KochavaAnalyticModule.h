// The attribution analytics sink: starts the attribution tracker with the app
// GUID of the platform and reports ad views and achievements; ordinary events
// and user properties do not go to it.
#pragma once
#include "Services/Analytics/IAnalyticEvent.h"

#include <string>

namespace Vexa {

class KochavaAnalyticModule final : public IAnalyticEvent {
public:
  // The GUID is `androidID` on Android, `iosID` elsewhere; the tracker is
  // configured with it (log level info, attribution retrieval on) and started.
  KochavaAnalyticModule(const std::string& androidID, const std::string& iosID);

  void Init() override {}
  void PushCachedEvents() override {}
  void PushEvent(std::string_view, float, const AnalyticParams&) override {}
  void SetUserProperty(std::string_view, std::string_view) override {}

  // After a shown full-screen ad: an ad-view event, once the tracker is started.
  void PushEventFullAd();
  // After a shown reward ad: an achievement event, once the tracker is started.
  void PushEventRewardAd();
};

} // namespace Vexa
