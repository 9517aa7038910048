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

// Loaded with Load (the game does at start-up, and hot reload again on an
// edit) and handed to the hub as ServicesController::config before it
// wakes; shared by whoever holds it and not changed at run time. Members
// marked "carried" are read and written with the file for the platform
// modules but nothing in Vexa uses them.
struct ServicesConfig {
  std::string projectChecklistUrl; // carried: the project's release checklist address
  // The build number; the A/B tests are set up with it.
  int bundleVersion = 0;
  // The A/B tests, set up in this order at the hub's start-up; the A/B test
  // controller applies the last.
  std::vector<std::shared_ptr<ABTestConfig>> abTestConfigs;
  // Analytics go to a mock sink only (as in the editor): nothing is sent.
  bool IsTestNoAnalytic = false;
  // The daily missions (read by the game, which builds the missions module).
  std::vector<std::shared_ptr<DailyMissionConfig>> dailyMissionConfigs;
  // The build shows no ads at all (full-screen, reward or banner); rewards
  // are granted at once.
  bool IsNoAds = false;
  // In the editor: whether the stand-in ads module reports its ads loaded.
  bool IsEditorAdsLoaded = false;
  AdsConfig AppodealConfig; // carried: one ad network's identifiers per platform
  // The eCPM waterfall's entries, in file order (GetEcpmAdsWaterfall sorts them).
  std::vector<std::shared_ptr<EcpmAdConfig>> EcpmAds;
  AdsConfig ApplovinConfig;   // carried: another ad network's identifiers
  AdsConfig IronSourceConfig; // carried: another ad network's identifiers
  std::string DtaAppId;       // carried: the leaderboard's application identifier
  // Carried: the leaderboard's key. It sits in the file in the clear, so
  // keep real keys out of a shipped ServicesConfig.json.
  std::string SecretKey;
  bool IsLoginOldNick = false; // carried: the login keeps the old nickname
  // The attribution SDK's identifier per platform (its analytics sink).
  PlatformConfig kochavaConfig;
  bool isTestRemoteConfig = false;             // carried: use the remote configs' test values
  std::vector<RemoteConfigData> remoteConfigs; // carried: remote-config keys per platform
  // Carried: a key name for the consent answer (the consent controller
  // keeps its own). Hidden from the editor.
  std::string GDPR_KEY = "Gdpr";

  // EcpmAds itself, sorted in place from the highest eCPM to the lowest by
  // an exchange sort on the first call (and on every call while it is
  // empty); later calls return it as it stands. Reading the asset again
  // sorts anew.
  std::vector<std::shared_ptr<EcpmAdConfig>>& GetEcpmAdsWaterfall();

  // The file's member names, one per field above (in that order).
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
