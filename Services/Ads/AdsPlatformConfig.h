// Ad unit identifiers of one ad network on one mobile platform.
#pragma once
#include "Engine/Json/Json.h"

#include <string>

namespace Vexa {

struct AdsPlatformConfig {
  std::string appID;
  std::string interstitialID;
  std::string bannerID;
  std::string rewardID;

  static void DescribeFields(Engine::FieldList<AdsPlatformConfig>& f) {
    f.Add("appID", &AdsPlatformConfig::appID);
    f.Add("interstitialID", &AdsPlatformConfig::interstitialID);
    f.Add("bannerID", &AdsPlatformConfig::bannerID);
    f.Add("rewardID", &AdsPlatformConfig::rewardID);
  }
};

} // namespace Vexa
