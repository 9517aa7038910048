// Custom parameter registration and the stored form of the service flags.
#include "Services/ServiceData.h"

namespace Vexa {

// Registers parameter functions per analytics event and describes which flags are stored. The map
// is created by the first usable registration, so readers must expect a null pointer until then.
void ServiceData::SetDictEventParam(std::string_view eventName, AnalyticParamsFunc funcParams) {
  if (!funcParams) return;
  if (!dictCustomParams) dictCustomParams = std::make_shared<CustomParams>();
  dictCustomParams->insert_or_assign(std::string(eventName), std::move(funcParams));
}

void ServiceData::DescribeFields(Engine::FieldList<ServiceData>& f) {
  f.Add("isNoAds", &ServiceData::isNoAds);
  f.Add("isNoAdsReward", &ServiceData::isNoAdsReward);
  f.Add("isInterFallbackForReward", &ServiceData::isInterFallbackForReward);
  f.Add("timeCheckType", &ServiceData::timeCheckType);
  // The setter does nothing, so reading stored flags into a live object leaves its registered
  // functions in place.
  f.Add("dictCustomParams", [](const ServiceData&) { return RuntimeOnlyField{}; },
        [](ServiceData&, RuntimeOnlyField) {});
}

} // namespace Vexa
