// Ad identifiers of one ad network for both mobile platforms.
#pragma once
#include "Services/Ads/AdsPlatformConfig.h"

namespace Vexa {

struct AdsConfig {
  AdsPlatformConfig android;
  AdsPlatformConfig ios;

  static void DescribeFields(Engine::FieldList<AdsConfig>& f) {
    f.Add("android", &AdsConfig::android);
    f.Add("ios", &AdsConfig::ios);
  }
};

} // namespace Vexa
