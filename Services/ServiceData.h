// The persisted service flags, stored under "ServiceData" in the secure store
// and shared through Pool. The per-event custom parameters are run-time state:
// written as null, ignored when read.
#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Engine/Json/Fields.h"
#include "Services/Analytics/AnalyticParams.h"
#include "Services/RuntimeOnlyField.h"
#include "Services/Time/TimeCheckType.h"

#include <memory>
#include <string>
#include <string_view>

namespace Vexa {

struct ServiceData {
  using CustomParams = Engine::OrderedMap<std::string, AnalyticParamsFunc>;

  bool isNoAds = false;
  bool isNoAdsReward = false;
  bool isInterFallbackForReward = false;
  TimeCheckType timeCheckType = TimeCheckType::AllOffline;
  std::shared_ptr<CustomParams> dictCustomParams; // null until the first registration

  // Registers (or replaces) the parameters of `eventName`; an empty function
  // is ignored.
  void SetDictEventParam(std::string_view eventName, AnalyticParamsFunc funcParams);

  static void DescribeFields(Engine::FieldList<ServiceData>& f);
};

} // namespace Vexa
