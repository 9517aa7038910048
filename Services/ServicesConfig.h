// The services configuration asset (assets/ServicesConfig.json): build
// constants, the A/B tests, analytics and ads switches, the daily missions,
// the eCPM ranking, leaderboard and remote-config entries, and the
// attribution identifiers. Members the file carries that are not described
// here are skipped when it is read, with one warning line each.
#pragma once
#include "Engine/Json/Fields.h"
#include "Services/ABTest/ABTestConfig.h"
#include "Services/Ads/AdsConfig.h"
#include "Services/Ads/EcpmAdConfig.h"
#include "Services/DailyMission/DailyMissionConfig.h"
#include "Services/PlatformConfig.h"
#include "Services/RemoteConfigData.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Vexa {

// The configuration file cannot be read or holds a member of the wrong kind.
class ServicesConfigError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct ServicesConfig {
  // Project Checklist URL
  std::string projectChecklistUrl;
  // Bundle Version
  int bundleVersion = 0;
  // Analytic AB Test: set up in this order; the A/B test controller applies the last.
  std::vector<std::shared_ptr<ABTestConfig>> abTestConfigs;
  bool IsTestNoAnalytic = false;
  // Daily Mission (read by the game, which builds the missions module)
  std::vector<std::shared_ptr<DailyMissionConfig>> dailyMissionConfigs;
  // Ads Config
  bool IsNoAds = false;
  bool IsEditorAdsLoaded = false;
  AdsConfig AppodealConfig;
  std::vector<std::shared_ptr<EcpmAdConfig>> EcpmAds;
  AdsConfig ApplovinConfig;
  AdsConfig IronSourceConfig;
  // LeaderBoard
  std::string DtaAppId;
  std::string SecretKey;
  bool IsLoginOldNick = false;
  // Kochava
  PlatformConfig kochavaConfig;
  // RemoteConfig
  bool isTestRemoteConfig = false;
  std::vector<RemoteConfigData> remoteConfigs;
  // Hidden from the editor.
  std::string GDPR_KEY = "Gdpr";

  // EcpmAds itself, sorted in place from the highest eCPM to the lowest by
  // an exchange sort on the first call (and on every call while it is
  // empty); later calls return it as it stands. Reading the asset again
  // sorts anew.
  std::vector<std::shared_ptr<EcpmAdConfig>>& GetEcpmAdsWaterfall();

  static void DescribeFields(Engine::FieldList<ServicesConfig>& f);

  // Reads the asset file; throws ServicesConfigError naming the file.
  static std::shared_ptr<ServicesConfig> Load(const std::string& path);
  // assets/ServicesConfig.json beside the executable's folder, else the checkout's.
  static std::string DefaultPath();

private:
  // EcpmAds has been sorted as the waterfall (run-time state, not stored).
  bool m_IsWaterfallSorted = false;
};

} // namespace Vexa
