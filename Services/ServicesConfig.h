// The services configuration asset (assets/ServicesConfig.json): build
// constants, analytics and ads switches, the daily missions, leaderboard and
// remote-config entries, and the attribution identifiers. Members the file carries for
// records not described here are skipped when it is read.
#pragma once
#include "Engine/Json/Fields.h"
#include "Services/Ads/AdsConfig.h"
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
  // Analytic AB Test
  bool IsTestNoAnalytic = false;
  // Daily Mission (read by the game, which builds the missions module)
  std::vector<std::shared_ptr<DailyMissionConfig>> dailyMissionConfigs;
  // Ads Config
  bool IsNoAds = false;
  bool IsEditorAdsLoaded = false;
  AdsConfig AppodealConfig;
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

  static void DescribeFields(Engine::FieldList<ServicesConfig>& f);

  // Reads the asset file; throws ServicesConfigError naming the file.
  static std::shared_ptr<ServicesConfig> Load(const std::string& path);
  // assets/ServicesConfig.json beside the executable's folder, else the checkout's.
  static std::string DefaultPath();
};

} // namespace Vexa
