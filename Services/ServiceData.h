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

// The hub loads it when it binds its modules and writes it at every save
// point; read it with Pool::Get<ServiceData>() or the hub's m_ServiceData
// (the same instance).
struct ServiceData {
  // Event name -> the function that gives that event's extra analytics
  // parameters, called at every push of the event; kept in registration order.
  using CustomParams = Engine::OrderedMap<std::string, AnalyticParamsFunc>;

  bool isNoAds = false;                 // no full-screen ads or banner (bought); set with ActiveNoAds
  bool isNoAdsReward = false;           // reward ads are skipped and the reward granted at once
  bool isInterFallbackForReward = false; // with no reward ad loaded, a full-screen ad may stand in
  TimeCheckType timeCheckType = TimeCheckType::AllOffline; // whether and how the time server is asked
  std::shared_ptr<CustomParams> dictCustomParams; // null until the first registration

  // Registers (or replaces) the parameters of `eventName`; an empty function
  // is ignored.
  void SetDictEventParam(std::string_view eventName, AnalyticParamsFunc funcParams);

  // The stored JSON names (dictCustomParams is written as null).
  static void DescribeFields(Engine::FieldList<ServiceData>& f);
};

} // namespace Vexa
