// One ad network of the eCPM ranking: its identifiers per platform and the
// eCPM (expected revenue per thousand impressions) it is ranked by.
#pragma once
#include "Services/Ads/AdsConfig.h"

namespace Vexa {

struct EcpmAdConfig {
  AdsConfig Config;
  double Ecpm = 0;

  static void DescribeFields(Engine::FieldList<EcpmAdConfig>& f) {
    f.Add("Config", &EcpmAdConfig::Config);
    f.Add("Ecpm", &EcpmAdConfig::Ecpm);
  }
};

} // namespace Vexa
