// The stored form of the services configuration and reading its asset file.
#include "Services/ServicesConfig.h"

#include "Engine/Json/Json.h"
#include "Engine/Platform/AssetLocation.h"

#include <fstream>
#include <sstream>

namespace Vexa {

void ServicesConfig::DescribeFields(Engine::FieldList<ServicesConfig>& f) {
  f.Add("projectChecklistUrl", &ServicesConfig::projectChecklistUrl);
  f.Add("bundleVersion", &ServicesConfig::bundleVersion);
  f.Add("IsTestNoAnalytic", &ServicesConfig::IsTestNoAnalytic);
  f.Add("dailyMissionConfigs", &ServicesConfig::dailyMissionConfigs);
  f.Add("IsNoAds", &ServicesConfig::IsNoAds);
  f.Add("IsEditorAdsLoaded", &ServicesConfig::IsEditorAdsLoaded);
  f.Add("AppodealConfig", &ServicesConfig::AppodealConfig);
  f.Add("ApplovinConfig", &ServicesConfig::ApplovinConfig);
  f.Add("IronSourceConfig", &ServicesConfig::IronSourceConfig);
  f.Add("DtaAppId", &ServicesConfig::DtaAppId);
  f.Add("SecretKey", &ServicesConfig::SecretKey);
  f.Add("IsLoginOldNick", &ServicesConfig::IsLoginOldNick);
  f.Add("kochavaConfig", &ServicesConfig::kochavaConfig);
  f.Add("isTestRemoteConfig", &ServicesConfig::isTestRemoteConfig);
  f.Add("remoteConfigs", &ServicesConfig::remoteConfigs);
  f.Add("GDPR_KEY", &ServicesConfig::GDPR_KEY);
}

std::shared_ptr<ServicesConfig> ServicesConfig::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ServicesConfigError("cannot read the services configuration " + path);
  std::ostringstream text;
  text << file.rdbuf();
  auto config = std::make_shared<ServicesConfig>();
  try {
    Engine::Json::FromJsonInto(text.str(), *config);
  } catch (const std::exception& e) {
    throw ServicesConfigError("services configuration " + path + ": " + e.what());
  }
  return config;
}

std::string ServicesConfig::DefaultPath() { return Engine::FindAsset("ServicesConfig.json"); }

} // namespace Vexa
